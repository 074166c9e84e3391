// The light manager's records: making them from "Light" components, listing and freeing them.
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"

LightManager::~LightManager() { Clear(); }

void LightManager::FreeRecord(LightRecord& record) {
  if (record.iKind == LIGHT_DIRECTIONAL) delete static_cast<DirectionalLight*>(record.pLightData);
  else if (record.iKind == LIGHT_SPOT) delete static_cast<SpotLight*>(record.pLightData);
  record.pLightData = nullptr;
  delete record.pShadowMap;
  record.pShadowMap = nullptr;
}

void LightManager::Clear() {
  for (auto& entry : mapLights_) FreeRecord(entry.second);
  mapLights_.clear();
}

const LightRecord* LightManager::Find(const std::string& name) const {
  auto found = mapLights_.find(name);
  return found == mapLights_.end() ? nullptr : &found->second;
}
