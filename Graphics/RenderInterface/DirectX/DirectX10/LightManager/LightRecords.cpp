// The light manager's records: making them from "Light" components, listing and freeing them.
#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightData.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"
#include "Graphics/SceneDatabase.h"

namespace {

constexpr unsigned kShadowMapSize = 256;

// The records' kinds are the light kinds the "Light" table knows.
static_assert(LIGHT_DIRECTIONAL == content::kDirectionalLightKind && LIGHT_SPOT == content::kSpotLightKind);

}  // namespace

// The database may be gone by now: only the records are freed.
LightManager::~LightManager() { FreeRecords(); }

void LightManager::FreeRecord(LightRecord& record) {
  if (record.iKind == LIGHT_DIRECTIONAL)
    delete static_cast<DirectionalLight*>(record.pLightData);
  else if (record.iKind == LIGHT_SPOT)
    delete static_cast<SpotLight*>(record.pLightData);
  record.pLightData = nullptr;
  delete record.pShadowMap;
  record.pShadowMap = nullptr;
}

void LightManager::CreateLight(gpu::Device* device, const DataHandle<Database>& object, const std::string& name) {
  if (!object.IsValid() || content::OwnComponent(*object, content::kLightReader) == nullptr) return;
  DataHandle<Database> light = object->GetHandle<Database>(KeyId(KEY_Light));
  // The level being loaded is already the current one during a level switch.
  const DataHandle<Database> level = levels::FindCurrentLevel();
  DataHandle<Database> list = listing_.ListOf(level);
  HP_FAIL_IF_TEXT(!list.IsValid(), "!dhdCurrLightList.IsValid()", listing_.MissingListDetails(level).c_str());
  if (!list.IsValid()) return;
  listing_.Add(level, list, light, name);

  // Without a kind it knows (no int "type", or one naming no light kind: said once) the light is
  // listed with a record of none: it lights nothing.
  LightRecord record;
  if (content::Readable(content::kLightReader, *light, content::kLightKindNeeds))
    record.iKind = *light->GetHandle<int>(KeyId(KEY_type));
  if (record.iKind == LIGHT_DIRECTIONAL) {
    auto* data = new DirectionalLight();
    record.bRead = ReadDirectionalLight(*object, *data);
    record.pLightData = data;
  } else if (record.iKind == LIGHT_SPOT) {
    auto* data = new SpotLight();
    record.bRead = ReadSpotLight(*object, *data);
    record.pLightData = data;
  }
  if (record.pLightData != nullptr) record.pShadowMap = new ShadowMap(device, kShadowMapSize, kShadowMapSize);

  // A record made again under the same name replaces the old one, which is freed.
  auto found = mapLights_.find(name);
  if (found != mapLights_.end()) {
    FreeRecord(found->second);
    found->second = record;
  } else {
    mapLights_.emplace(name, record);
  }
}

void LightManager::DestroyLight(gpu::Device*, const std::string& name, const std::string& level) {
  listing_.Remove(name, level);
  auto found = mapLights_.find(name);
  if (found == mapLights_.end()) return;
  FreeRecord(found->second);
  mapLights_.erase(found);
}

void LightManager::Clear() {
  FreeRecords();
  listing_.RemoveAll();
}

void LightManager::FreeRecords() {
  for (auto& entry : mapLights_) FreeRecord(entry.second);
  mapLights_.clear();
}

const LightRecord* LightManager::Find(const std::string& name) const {
  auto found = mapLights_.find(name);
  return found == mapLights_.end() ? nullptr : &found->second;
}
