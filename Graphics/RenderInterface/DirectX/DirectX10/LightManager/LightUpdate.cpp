// The light manager's per-frame refresh: light data from the database and each shadow map's matrices.
#include "Core/Assert.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightData.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;

namespace {

// RenderShadowMaps multiplies the view and projection read back from these fields. SetLights
// passes the shadow transform to the effects.
void StoreMatrices(const ShadowMatrices& matrices, ShadowMap& map) {
  XMStoreFloat4x4(&map.mLightView_, matrices.view);
  XMStoreFloat4x4(&map.mLightProj_, matrices.projection);
  XMStoreFloat4x4(&map.mShadowTransform_, matrices.shadowTransform);
}

}  // namespace

void LightManager::Update(gpu::Device*) {
  DataHandle<Database> level = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!level.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  DataHandle<Database> list = levels::FindComponentList(level, KEY_Lights);
  // A level without a light list leaves every record as it was.
  if (!list.IsValid()) return;
  Database::EntryList entries;
  list->GetEntries(entries);
  for (const auto& entry : entries) {
    DataHandle<Database> light = scene::ListedComponent(entry.second);
    // The listed entry is the "Light" component. Its parent object is what the readers take, since
    // spot positions come from that object's "Transform".
    Database* object = light.IsValid() ? light->GetParent() : nullptr;
    if (object == nullptr) continue;
    auto found = mapLights_.find(entry.first);
    // CreateLight lists a light and makes its record together. If the assert returns, the continue
    // below skips the light.
    HP_FAIL_IF_TEXT(found == mapLights_.end(), "true",
                    "All objects with a light component, should have an entry in the light hash map, if not, our "
                    "creation/destruction has a bug");
    if (found == mapLights_.end()) continue;
    LightRecord& record = found->second;
    if (DirectionalLight* directional = record.Directional()) {
      // On a failed read the map keeps its last matrices and bRead keeps the light out of both
      // passes. Records of no known kind match neither branch.
      record.bRead = ReadDirectionalLight(*object, *directional);
      if (record.bRead) StoreMatrices(DirectionalShadowMatrices(directional->Direction), *record.pShadowMap);
    } else if (SpotLight* spot = record.Spot()) {
      record.bRead = ReadSpotLight(*object, *spot);
      if (record.bRead) StoreMatrices(SpotShadowMatrices(spot->Position, spot->Direction), *record.pShadowMap);
    }
  }
}
