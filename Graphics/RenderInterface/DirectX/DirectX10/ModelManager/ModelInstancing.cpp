// Static models: gathering the objects' world matrices into instances, instanced drawing and shadows.
#include <string>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/KnownKeys.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelDrawing.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ModelManager/ModelManager.h"
#include "Graphics/SceneDatabase.h"

using namespace DirectX;
using D3D10::EffectRegistry;
using model_drawing::DrawPasses;
using model_drawing::Floats;

namespace {

// An object's "TextureTransform" as scale x translation; the identity without one. The object
// has passed kStaticModelReader: a "TextureTransform" it has holds every key read here.
XMMATRIX TextureTransform(Database& object) {
  Database* t = content::Reads(object, content::kTextureTransformPart);
  if (t == nullptr) return XMMatrixIdentity();
  return XMMatrixScaling(scene::ReadFloat(*t, KeyId(KEY_scaleU)), scene::ReadFloat(*t, KeyId(KEY_scaleV)), 1.0f) *
         XMMatrixTranslation(scene::ReadFloat(*t, KeyId(KEY_translateU)), scene::ReadFloat(*t, KeyId(KEY_translateV)),
                             0.0f);
}

}  // namespace

void ModelManager::UpdateInstances(gpu::Device* device, const XMMATRIX*, float) { GatherStaticInstances(device); }

StaticModel* ModelManager::ListedStaticModel(Database& object, Database& component) {
  // The name was checked when the component was made; a script may have changed its text since.
  static const content::KeptNeed& kept = content::KeptOn(content::kStaticModelReader, KEY_Name);
  const DataHandle<std::string> named = GetEntryHandle<std::string>(component.Find(KeyId(kept.need.key)));
  if (!named.IsValid()) {
    content::Refuse(content::kStaticModelReader, object, content::Lack{KnownKeyTable[kept.component], &kept.need});
    return nullptr;
  }
  const std::string& name = *named;
  StaticModel* model = FindStaticModel(name);
  if (model == nullptr)
    content::RefuseName(content::kStaticModelReader, object, KEY_ModelStatic, KEY_Name, name,
                        "is no static model that is loaded");
  return model;
}

void ModelManager::GatherStaticInstances(gpu::Device* device) {
  // Every cached model starts empty, also those the current level does not use.
  for (auto& cached : uimStaticModels_) cached.second->InstanceWorlds.clear();
  DataHandle<Database> level = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!level.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  DataHandle<Database> list = levels::FindComponentList(level, KEY_StaticModels);
  if (!list.IsValid()) return;

  Database::EntryList entries;
  list->GetEntries(entries);
  for (const auto& entry : entries) {
    DataHandle<Database> component = scene::ListedComponent(entry.second);
    Database* object = component.IsValid() ? component->GetParent() : nullptr;
    // Listed only once its object held every key the gathering reads (CreateModelComponent).
    Database* transform = object != nullptr ? content::FindPart(*object, KEY_Transform) : nullptr;
    if (transform == nullptr) continue;
    StaticModel* model = ListedStaticModel(*object, *component);
    if (model == nullptr) continue;
    // The texture transform belongs to the model: the last of its objects in the list sets it.
    XMStoreFloat4x4(&model->TexTransform, TextureTransform(*object));
    XMFLOAT4X4 world;
    XMStoreFloat4x4(&world, scene::WorldMatrix(*transform));
    model->InstanceWorlds.push_back(world);
  }

  for (auto& cached : uimStaticModels_) {
    StaticModel& model = *cached.second;
    if (model.InstanceWorlds.empty()) continue;
    model.ModelMesh->UpdateInstances(device, model.InstanceWorlds.data(),
                                     static_cast<uint32_t>(model.InstanceWorlds.size()));
  }
}

void ModelManager::DrawStaticInstanced(gpu::Device* device, const XMMATRIX& viewProj) {
  D3D10::BasicInstancedEffect* fx = EffectRegistry::BasicInstancedFX;
  if (fx == nullptr) return;
  device->SetInputLayout(InputLayouts::Instanced);
  fx->ViewProj.SetMatrix(Floats(viewProj));
  for (auto& cached : uimStaticModels_) {
    StaticModel& model = *cached.second;
    // A model no object of this frame uses would only be drawn zero times.
    const auto instances = static_cast<uint32_t>(model.InstanceWorlds.size());
    if (instances == 0) continue;
    fx->TexTransform.SetMatrix(Floats(model.TexTransform));
    for (uint32_t i = 0; i < model.Subsets.size(); ++i) {
      const auto m = static_cast<size_t>(model.Subsets[i].MaterialIndex);
      const gpu::EffectTechnique& technique =
          model_drawing::ChooseTechnique(*fx, model.DiffuseMaps[m], model.SpecularMaps[m], model.NormalMaps[m]);
      fx->Mat.SetRawValue(&model.Materials[m], 0, sizeof(Material));
      DrawPasses(technique, [&] { model.ModelMesh->DrawInstanced(device, i, instances); });
    }
  }
}

void ModelManager::DrawStaticShadows(gpu::Device* device, const XMMATRIX& lightViewProj) {
  D3D10::BuildShadowMapEffect* fx = EffectRegistry::BuildShadowMapFX;
  if (fx == nullptr) return;
  device->SetInputLayout(InputLayouts::Instanced);
  fx->ViewProj.SetMatrix(Floats(lightViewProj));
  for (auto& cached : uimStaticModels_) {
    StaticModel& model = *cached.second;
    const auto instances = static_cast<uint32_t>(model.InstanceWorlds.size());
    if (instances == 0) continue;
    for (uint32_t i = 0; i < model.Subsets.size(); ++i)
      DrawPasses(fx->BuildShadowMapInstancedTech, [&] { model.ModelMesh->DrawInstanced(device, i, instances); });
  }
}
