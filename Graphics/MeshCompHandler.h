// Mesh components: built-in shapes as shared GPU records, the level mesh lists, and their drawing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/DataHandle.h"
#include "Graphics/ComponentListing.h"
#include "Graphics/Material.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

class Database;
class TextureCache;
struct SpotLight;

// The GPU geometry of one built-in shape: ModelVertex records and 32-bit triangle-list indices.
// One reference of each buffer is owned by the handler.
struct MeshRecord {
  gpu::Buffer* VertexBuffer = nullptr;
  gpu::Buffer* IndexBuffer = nullptr;
  uint32_t IndexCount = 0;
  std::string Name;  // the built-in name it was made for ("Grid.mesh", ...)
};

// Owns one record per built-in shape in use (shared by every component, in every level, naming
// that shape) and lists each "Mesh" component in its level's "ComponentLists"."Meshes". Main
// thread only; the GPU context must be current for every operation and for destruction.
class MeshCompHandler {
 public:
  MeshCompHandler() = default;
  // Releases the buffers of every record.
  ~MeshCompHandler();
  MeshCompHandler(const MeshCompHandler&) = delete;
  MeshCompHandler& operator=(const MeshCompHandler&) = delete;

  // For an object with a "Mesh" component: lists it in the current level's mesh list under
  // `objectName`, finds or builds the record its "Filename" names and writes "MeshIndex".
  // Nothing for an object without "Mesh". Asserts when the level has no mesh list, when
  // "Filename" is missing or when it names no built-in shape.
  void CreateMeshComponent(gpu::Device* device, const DataHandle<Database>& object, const std::string& objectName);
  // Removes `objectName` from Levels.<levelName>.ComponentLists.Meshes and from the mesh list of
  // the level it was listed in; records stay. Missing levels, lists or entries are passed over.
  // The device is not used.
  void DestroyMeshComponent(gpu::Device* device, const std::string& objectName, const std::string& levelName);
  // The sky sphere record ("CubeMap.mesh"): made on the first call and kept for every later
  // level. Nothing draws it.
  void CreateSkyMesh(gpu::Device* device);

  // True with `index` set to the first record named `name` (exact bytes); false, `index`
  // untouched, when there is none.
  bool FindMesh(const char* name, uint32_t& index) const;
  // Builds the named built-in shape ("Grid.mesh", "Box.mesh", "Sphere.mesh", "CubeMap.mesh",
  // "Cylinder.mesh", case-sensitive), appends its record and returns its position. Any other
  // name fails an assertion whose details name it and `namedBy` (who asked for it, such as a
  // level object); should the assertion return, UINT32_MAX.
  uint32_t CreateBuiltInMesh(const char* name, gpu::Device* device, const std::string& namedBy = {});

  // Draws every listed mesh component of the current level with the basic effect (scene pass)
  // or the glow effect (glow pass, only objects with "Glow"). `viewProj` is the camera's view
  // x projection; the caller binds the target and the triangle-list topology. Draws nothing
  // before the scene effects are loaded or when the level has no mesh list. A mesh whose object
  // lacks what content::kMeshReader reads of it, or holds it as another kind (the texture choice
  // among it: a textured mesh's "TextureName", a map's name when its flag is on), is drawn in no
  // pass, and one line names its level, object, component and key. A texture name that gives no
  // texture is said once for its object, which is drawn without it.
  void Draw(gpu::Device* device, const DirectX::XMMATRIX& viewProj, TextureCache& textures, bool glowPass);
  // Draws every listed mesh component depth-only into the bound shadow map with
  // `lightViewProj`. With a spot light, objects outside its horizontal cone are skipped; null
  // (a directional light) skips nothing. Nothing before the scene effects are loaded.
  void DrawShadows(gpu::Device* device, const DirectX::XMMATRIX& lightViewProj, const SpotLight* spot);

  // The records, in mesh-index order.
  const std::vector<MeshRecord>& Meshes() const { return cntMeshes_; }
  // The sky record; null until the first CreateSkyMesh.
  const MeshRecord* SkyMesh() const;

 private:
  // The current level's mesh list; asserts (reporting `line`) when the level is missing, and is
  // null when it has no list.
  DataHandle<Database> CurrentMeshList(int line) const;
  // The record of a component's "MeshIndex"; null, reported once, when out of range.
  const MeshRecord* RecordOf(Database& mesh);

  int32_t iSkyMesh_ = -1;  // position of the sky record in cntMeshes_; -1 before the first level start
  std::vector<MeshRecord> cntMeshes_;
  ComponentListing listing_{KEY_Meshes};
  bool bReportedBadIndex_ = false;  // an out-of-range "MeshIndex" is printed once
};

// The matrix that carries normals through `m`: the inverse transpose of `m` without its
// translation.
DirectX::XMMATRIX InverseTranspose(const DirectX::XMMATRIX& m);
