// Lights of the current level: their records and shadow maps, the shadow pass and the lit effects' light arrays.
#pragma once

#include <map>
#include <string>

#include "Core/DataHandle.h"
#include "Graphics/ComponentListing.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightRecord.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/ModelShadowCaster.h"
#include "Platform/Gpu/Device.h"

class Database;
class MeshCompHandler;

// Directional lights the lit effects hold.
constexpr unsigned kMaxDirectionalLights = 3;

// One record per object with a "Light" component, keyed by object name and walked in name
// order (which decides the effect slot a light takes). Main thread only; the GPU context must be
// current for every operation and for destruction.
class LightManager {
 public:
  LightManager() = default;
  // Frees every record's light data and shadow map.
  ~LightManager();
  LightManager(const LightManager&) = delete;
  LightManager& operator=(const LightManager&) = delete;

  // For an object with a "Light" component: lists it in the current level's light list and
  // makes its record (a directional or spot light with a 256 x 256 shadow map; no data for other
  // "type" values), replacing and freeing an earlier record of that name. Asserts when the level
  // has no light list. Nothing for an object without "Light"; a value of another kind there, a
  // "type" that is no int or names no light kind, or a light lacking what its kind reads is
  // refused with one line (content::kLightReader).
  void CreateLight(gpu::Device* device, const DataHandle<Database>& object, const std::string& name);
  // Removes `name` from Levels.<level>.ComponentLists.Lights and from the light list of the level
  // it was listed in, and frees its record. Missing levels, lists, entries or records are passed
  // over. The device is not used.
  void DestroyLight(gpu::Device* device, const std::string& name, const std::string& level);
  // Frees every record's light data and shadow map and empties the manager; the list entries
  // made for them go too, as every listed light must have its record.
  void Clear();

  // Re-reads every light of the current level's light list from the database and computes its
  // shadow map's view, projection and shadow transform. A light whose object lacks a key its
  // reader reads keeps its last matrices and is left out of the passes below until it has them
  // again, its refusal printed once. Asserts when the current level is missing; nothing when it
  // has no light list. The device is not used.
  void Update(gpu::Device* device);
  // Renders the shadow map of every light read whole: clear, viewport, depth-only target, then
  // the models' and the meshes' shadow casters with the light's view x projection. Leaves the
  // last map bound.
  void RenderShadowMaps(gpu::Device* device, float dt, ModelShadowCaster& models, MeshCompHandler& meshes);
  // Writes the lights read whole, directional shadow maps and shadow transforms into the basic,
  // instanced and skinned effects. The first 3 directional and 9 spot lights (in name order) are
  // used; more are reported once. Nothing before the scene effects are loaded.
  void SetLights();

  // The record of `name`; null when there is none.
  const LightRecord* Find(const std::string& name) const;
  size_t Size() const { return mapLights_.size(); }

 private:
  static void FreeRecord(LightRecord& record);
  // Frees every record and empties the map; the lists are not touched.
  void FreeRecords();

  std::map<std::string, LightRecord> mapLights_;
  ComponentListing listing_{KEY_Lights};
  bool bReportedExcess_ = false;  // the "too many lights" line is printed once
};
