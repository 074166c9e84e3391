// The light manager's passes: rendering every shadow map, and handing the lights to the lit effects.

#include "Core/Print.h"
#include "Graphics/MeshCompHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/LightManager/LightManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"

using namespace DirectX;

using D3D10::EffectRegistry;

namespace {

// The lights of one frame as the effect arrays take them.
struct GatheredLights {
  DirectionalLight directional[kMaxDirectionalLights];
  gpu::ShaderResourceView* shadowMaps[kMaxDirectionalLights] = {};
  XMFLOAT4X4 shadowTransforms[kMaxDirectionalLights];
  unsigned directionalCount = 0;
  SpotLight spot[D3D10::kMaxSpotLights];
  unsigned spotCount = 0;
  bool excess = false;  // more lights than slots
};

void WriteDirectionalLights(D3D10::LitEffect& fx, const GatheredLights& lights) {
  const unsigned n = lights.directionalCount;
  float used[kMaxDirectionalLights] = {};
  for (unsigned i = 0; i < n; ++i) used[i] = 1.0f;
  fx.DirLights.SetRawValue(lights.directional, 0, n * sizeof(DirectionalLight));
  fx.DirFloateans.SetFloatArray(used, 0, kMaxDirectionalLights);
  // Without a directional light the maps and transforms keep what they held.
  if (n == 0) return;
  fx.DirShadowTransforms.SetMatrixArray(&lights.shadowTransforms[0].m[0][0], 0, n);
  fx.DirShadowMaps.SetResourceArray(lights.shadowMaps, 0, n);
}

}  // namespace

void LightManager::RenderShadowMaps(gpu::Device* device, float dt, ModelShadowCaster& models, MeshCompHandler& meshes) {
  // Nothing can be drawn into the maps before the scene effects exist, and nothing reads them.
  if (!EffectRegistry::sceneEffectsLoaded) return;
  for (auto& entry : mapLights_) {
    LightRecord& record = entry.second;
    ShadowMap* map = record.pShadowMap;
    if (map == nullptr || !record.bRead) continue;
    map->Clear(device);
    map->SetViewport(device);
    map->BindDsvAndSetNullRenderTarget(device);
    const XMMATRIX viewProj = XMLoadFloat4x4(&map->mLightView_) * XMLoadFloat4x4(&map->mLightProj_);
    const SpotLight* spot = record.Spot();
    models.DrawShadows(device, viewProj, spot, dt);
    meshes.DrawShadows(device, viewProj, spot);
  }
}

void LightManager::SetLights() {
  if (!EffectRegistry::sceneEffectsLoaded) return;
  GatheredLights lights;
  for (const auto& entry : mapLights_) {
    const LightRecord& record = entry.second;
    if (!record.bRead) continue;
    if (const DirectionalLight* directional = record.Directional()) {
      if (lights.directionalCount == kMaxDirectionalLights) {
        lights.excess = true;
        continue;
      }
      const unsigned i = lights.directionalCount++;
      lights.directional[i] = *directional;
      lights.shadowMaps[i] = record.pShadowMap->DepthMapSRV();
      lights.shadowTransforms[i] = record.pShadowMap->mShadowTransform_;
    } else if (const SpotLight* spot = record.Spot()) {
      if (lights.spotCount == D3D10::kMaxSpotLights) {
        lights.excess = true;
        continue;
      }
      lights.spot[lights.spotCount++] = *spot;
    }
  }
  if (lights.excess && !bReportedExcess_) {
    Print(PrintArea::LightManager, "more than %u directional or %u spot lights; the first ones by name are used\n",
          kMaxDirectionalLights, D3D10::kMaxSpotLights);
    bReportedExcess_ = true;
  }
  D3D10::LitEffect* basicFirst[] = {EffectRegistry::BasicFX, EffectRegistry::BasicInstancedFX,
                                    EffectRegistry::NormalMapFX};
  D3D10::LitEffect* instancedFirst[] = {EffectRegistry::BasicInstancedFX, EffectRegistry::BasicFX,
                                        EffectRegistry::NormalMapFX};
  for (D3D10::LitEffect* fx : lights.directionalCount > 0 ? basicFirst : instancedFirst)
    if (fx != nullptr) WriteDirectionalLights(*fx, lights);
  // The spot shadow maps are rendered but not handed to the effects, which light spots unshadowed.
  for (D3D10::LitEffect* fx : instancedFirst)
    if (fx != nullptr) fx->SetSpotLights(lights.spot, lights.spotCount);
}
