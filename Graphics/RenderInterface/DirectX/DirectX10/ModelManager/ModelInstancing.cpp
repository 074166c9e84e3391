// Static models: gathering the objects' world matrices into instances, instanced drawing and shadows.
#include <string>

#include "Core/Assert.h"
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

// An object's "TextureTransform" as scale x translation; the identity without one.
XMMATRIX TextureTransform(Database& object) {
  DataHandle<Database> t = object.GetHandle<Database>(KeyId(KEY_TextureTransform));
  if (!t.IsValid()) return XMMatrixIdentity();
  return XMMatrixScaling(scene::ReadFloat(*t, KeyId(KEY_scaleU)), scene::ReadFloat(*t, KeyId(KEY_scaleV)), 1.0f) *
         XMMatrixTranslation(scene::ReadFloat(*t, KeyId(KEY_translateU)), scene::ReadFloat(*t, KeyId(KEY_translateV)),
                             0.0f);
}

}  // namespace

void ModelManager::UpdateInstances(gpu::Device* device, const XMMATRIX*, float) { GatherStaticInstances(device); }

StaticModel* ModelManager::ListedStaticModel(Database& component) {
  DataHandle<std::string> name = component.GetHandle<std::string>(KeyId(KEY_Name));
  StaticModel* model = name.IsValid() ? FindStaticModel(*name) : nullptr;
  if (model == nullptr) {
    const std::string shown = name.IsValid() ? *name : std::string("(no Name)");
    ReportOnce("static:" + shown, "no static model \"" + shown + "\" is loaded; its objects are not drawn");
  }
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
    if (object == nullptr) continue;
    DataHandle<Database> transform = object->GetHandle<Database>(KeyId(KEY_Transform));
    if (!transform.IsValid()) continue;
    StaticModel* model = ListedStaticModel(*component);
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
