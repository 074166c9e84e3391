// Skinned models: advancing their clips, the scene and glow passes, and their shadows.
#include <algorithm>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Graphics/MeshCompHandler.h"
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

using PoseList = std::vector<XMFLOAT4X4>;

// A missing "isGamePaused" flag counts as not paused, so clips keep advancing.
bool GamePaused() {
  const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  return paused.IsValid() && *paused;
}

// Writes the pose into an effect's bone array, no more matrices than the array holds.
void SetBones(const gpu::EffectMatrixVariable& bones, const PoseList& poses) {
  // With more poses than the effect array holds, only the first kMaxBoneTransforms are uploaded.
  const auto count = static_cast<uint32_t>(std::min<size_t>(poses.size(), D3D10::kMaxBoneTransforms));
  // An empty pose list skips the call, because poses[0] would not exist.
  if (count > 0) bones.SetMatrixArray(Floats(poses[0]), 0, count);
}

// The object's "Glow" colour at full alpha; white without one. The object has passed
// kSkinnedModelReader: a "Glow" it has holds the three channels.
XMFLOAT4 GlowColour(Database& object) {
  // This is null when the object has no "Glow" that kGlowPart reads, which gives the white
  // default.
  Database* glow = content::Reads(object, content::kGlowPart);
  if (glow == nullptr) return XMFLOAT4(1.0f, 1.0f, 1.0f, 1.0f);
  // Alpha is always 1, whatever the object stores.
  return XMFLOAT4(scene::ReadFloat(*glow, KeyId(KEY_r)), scene::ReadFloat(*glow, KeyId(KEY_g)),
                  scene::ReadFloat(*glow, KeyId(KEY_b)), 1.0f);
}

// The tint an object's "Material" adds to its model's colours (content::kTintPart says when).
struct Tint {
  // When `on` is false, Tinted returns the model's colours unchanged.
  bool on = false;
  XMFLOAT4 ambient, diffuse, specular;
};

// The object has passed kSkinnedModelReader: a tinting "Material" holds its three colours.
Tint TintOf(Database& object) {
  Tint tint;
  Database* colours = content::Reads(object, content::kTintPart);
  if (colours == nullptr) return tint;
  tint.on = true;
  tint.ambient = scene::ReadFloat4(*colours, KeyId(KEY_Ambient));
  tint.diffuse = scene::ReadFloat4(*colours, KeyId(KEY_Diffuse));
  tint.specular = scene::ReadFloat4(*colours, KeyId(KEY_Specular));
  return tint;
}

// The w channel is left as it is, so a tint never changes a colour's alpha.
void AddRgb(XMFLOAT4& colour, const XMFLOAT4& amount) {
  colour.x += amount.x;
  colour.y += amount.y;
  colour.z += amount.z;
}

// A copy of the model's material with the tint added to the first three channels of its colours.
Material Tinted(const Material& material, const Tint& tint) {
  // The tint goes on a copy because every object drawing this model shares its material table.
  Material out = material;
  if (!tint.on) return out;
  AddRgb(out.Ambient, tint.ambient);
  AddRgb(out.Diffuse, tint.diffuse);
  AddRgb(out.Specular, tint.specular);
  return out;
}

}  // namespace

// The handle is returned even when the assertion fires, and each caller checks its validity before
// use.
DataHandle<Database> ModelManager::CurrentList(KnownKey key) {
  DataHandle<Database> level = levels::FindCurrentLevel();
  HP_FAIL_IF_TEXT(!level.IsValid(), "!dhCurLevel.IsValid()", "Current level not found");
  return levels::FindComponentList(level, key);
}

// Each listed entry goes from component to owning object, then through the reader check, the kept
// names, the cached model and finally the clip, with the clip last because it needs the model's
// skeleton.
bool ModelManager::ResolveSkinned(MetaDatabaseEntry* entry, SkinnedObject& out) {
  const DataHandle<Database> listed = scene::ListedComponent(entry);
  // The listed entry is the component, and its parent is the game object that holds it.
  out.object = listed.IsValid() ? listed->GetParent() : nullptr;
  if (out.object == nullptr || !content::Readable(*out.object, content::kSkinnedModelReader)) return false;
  // There is no null check here; it relies on the kSkinnedModelReader check on the line above
  // having passed.
  Database* component = content::FindPart(*out.object, KEY_ModelSkinned);
  // The names were checked when the component was made; a script may have changed them since.
  if (!content::KeptReadable(*out.object, content::kSkinnedModelReader, *component)) return false;
  const std::string& name = *component->GetHandle<std::string>(KeyId(KEY_Name));
  out.model = FindSkinnedModel(name);
  if (out.model == nullptr) {
    content::RefuseName(content::kSkinnedModelReader, *out.object, KEY_ModelSkinned, KEY_Name, name,
                        "is no skinned model that is loaded");
    return false;
  }
  // The handles point into the component itself, so writes through `time` and `poses` persist on
  // the object between frames.
  out.transform = out.object->GetHandle<Database>(KeyId(KEY_Transform));
  out.time = component->GetHandle<float>(KeyId(KEY_TimeMarker));
  out.clip = component->GetHandle<std::string>(KeyId(KEY_AnimationName));
  out.poses = component->GetHandle<PoseList>(KeyId(KEY_FinalTransformations));
  // For example, "AnimationName" set to "Walk" on a model whose skeleton has only "Idle" is
  // refused here, so drawing never uses an unknown clip.
  if (out.model->Skeleton->Animations.count(*out.clip) == 0) {
    content::RefuseName(content::kSkinnedModelReader, *out.object, KEY_ModelSkinned, KEY_AnimationName, *out.clip,
                        "is no clip of skinned model \"" + name + "\"");
    return false;
  }
  return true;
}

// The glow pass draws no static models, and a null viewProj draws nothing.
void ModelManager::Draw(gpu::Device* device, const XMMATRIX* viewProj, float dt, bool glowPass) {
  if (!EffectRegistry::sceneEffectsLoaded || viewProj == nullptr) return;
  if (!glowPass) DrawStaticInstanced(device, *viewProj);
  DrawSkinned(device, *viewProj, dt, glowPass);
}

// The spot light and dt are ignored; both halves draw with the same light view-projection.
void ModelManager::DrawShadows(gpu::Device* device, const XMMATRIX& lightViewProj, const SpotLight*, float) {
  if (!EffectRegistry::sceneEffectsLoaded) return;
  DrawStaticShadows(device, lightViewProj);
  DrawSkinnedShadows(device, lightViewProj);
}

void ModelManager::DrawSkinned(gpu::Device* device, const XMMATRIX& viewProj, float dt, bool glowPass) {
  DataHandle<Database> list = CurrentList(KEY_SkinnedModels);
  D3D10::NormalMapEffect* lit = EffectRegistry::NormalMapFX;
  D3D10::RenderGlowMapEffect* glow = EffectRegistry::GlowMapFX;
  // Both effects are required even though each pass uses only one of them.
  if (!list.IsValid() || lit == nullptr || glow == nullptr) return;
  Database::EntryList entries;
  list->GetEntries(entries);
  // The skinned input layout is set once for all skinned objects in the list.
  device->SetInputLayout(InputLayouts::Skinned);
  // Clips advance once per frame, in the scene pass, and not while the game is paused.
  const bool advance = !glowPass && !GamePaused();
  for (const auto& entry : entries) {
    SkinnedObject skinned;
    if (!ResolveSkinned(entry.second, skinned)) continue;
    SkinnedModel& model = *skinned.model;
    // Skipping here loses no animation time, because clips advance only in the scene pass.
    if (glowPass && !model.HasTifDiffuseMap) continue;
    if (advance) {
      float& time = *skinned.time;
      // For example, with EndTime 2.0, a time of 1.98 and dt 0.05, the time becomes 2.03; that
      // pose is drawn and the time then resets to 0.
      time += dt;
      // The result is not checked because ResolveSkinned already confirmed the clip; the poses are
      // written into the object's "FinalTransformations", which the glow pass reads without
      // advancing.
      model.Skeleton->GetFinalTransforms(*skinned.clip, time, *skinned.poses);
      // The overshooting pose is drawn this frame (clamped to the last keys); the next starts at 0.
      if (time > model.Skeleton->GetClipEndTime(*skinned.clip)) time = 0.0f;
    }
    // The world matrix comes from the object's "Transform" at its full scale.
    const XMMATRIX world = scene::WorldMatrix(*skinned.transform);
    const XMMATRIX worldViewProj = world * viewProj;
    if (glowPass) {
      glow->WorldViewProj.SetMatrix(Floats(worldViewProj));
      SetBones(glow->BoneTransforms, *skinned.poses);
      const XMFLOAT4 colour = GlowColour(*skinned.object);
      glow->GlowColor.SetFloatVector(&colour.x);
      // There is one draw per subset, and each subset's material index picks its diffuse map.
      for (uint32_t i = 0; i < model.Subsets.size(); ++i) {
        glow->DiffuseMap.SetResource(model.DiffuseMaps[static_cast<size_t>(model.Subsets[i].MaterialIndex)]);
        DrawPasses(glow->MainTech, [&] { model.ModelMesh->Draw(device, i); });
      }
      // The glow pass sets no lighting, material or tint and goes on to the next object.
      continue;
    }
    // An identity texture transform samples the model's UVs as stored.
    const XMFLOAT4X4 identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    lit->World.SetMatrix(Floats(world));
    lit->WorldInvTranspose.SetMatrix(Floats(InverseTranspose(world)));
    lit->WorldViewProj.SetMatrix(Floats(worldViewProj));
    lit->TexTransform.SetMatrix(Floats(identity));
    SetBones(lit->BoneTransforms, *skinned.poses);
    // The tint is read once per object and added to each subset's material.
    const Tint tint = TintOf(*skinned.object);
    for (uint32_t i = 0; i < model.Subsets.size(); ++i) {
      const auto m = static_cast<size_t>(model.Subsets[i].MaterialIndex);
      const Material material = Tinted(model.Materials[m], tint);
      lit->Mat.SetRawValue(&material, 0, sizeof(Material));
      // The technique is chosen from the subset's three views, any of which may be null when its
      // texture failed to load.
      const gpu::EffectTechnique& technique =
          model_drawing::ChooseTechnique(*lit, model.DiffuseMaps[m], model.SpecularMaps[m], model.NormalMaps[m]);
      DrawPasses(technique, [&] { model.ModelMesh->Draw(device, i); });
    }
  }
}

void ModelManager::DrawSkinnedShadows(gpu::Device* device, const XMMATRIX& lightViewProj) {
  DataHandle<Database> list = CurrentList(KEY_SkinnedModels);
  D3D10::BuildShadowMapEffect* fx = EffectRegistry::BuildShadowMapFX;
  if (!list.IsValid() || fx == nullptr) return;
  Database::EntryList entries;
  list->GetEntries(entries);
  device->SetInputLayout(InputLayouts::Skinned);
  // This identity is built once and shared by every object in the shadow pass.
  const XMFLOAT4X4 identity(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
  for (const auto& entry : entries) {
    SkinnedObject skinned;
    if (!ResolveSkinned(entry.second, skinned)) continue;
    // The shadow is cast by the unanimated model at a quarter of the object's scale.
    const XMMATRIX world = scene::WorldMatrix(*skinned.transform, 0.25f);
    fx->World.SetMatrix(Floats(world));
    fx->WorldInvTranspose.SetMatrix(Floats(InverseTranspose(world)));
    fx->TexTransform.SetMatrix(Floats(identity));
    fx->WorldViewProj.SetMatrix(Floats(world * lightViewProj));
    // Shadows bind no material or texture and draw every subset with the skinned shadow technique.
    for (uint32_t i = 0; i < skinned.model->Subsets.size(); ++i)
      DrawPasses(fx->BuildShadowMapSkinnedTech, [&] { skinned.model->ModelMesh->Draw(device, i); });
  }
}
