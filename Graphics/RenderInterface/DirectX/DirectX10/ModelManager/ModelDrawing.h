// Helpers the model passes share: technique choice by the material's maps and drawing every pass.
#pragma once

#include <cstdint>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/SceneEffects.h"
#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

namespace model_drawing {

inline const float* Floats(const DirectX::XMMATRIX& m) { return &m.r[0].f[0]; }
inline const float* Floats(const DirectX::XMFLOAT4X4& m) { return &m.m[0][0]; }

// Picks the technique of a material by which of its maps exist and sets those maps; the maps it
// does not set keep what an earlier material left (the technique does not read them).
inline const gpu::EffectTechnique& ChooseTechnique(const D3D10::LitEffect& fx, gpu::ShaderResourceView* diffuse,
                                                   gpu::ShaderResourceView* specular, gpu::ShaderResourceView* normal) {
  if (diffuse == nullptr) return fx.NoTexturesTech;
  fx.DiffuseMap.SetResource(diffuse);
  if (specular != nullptr) fx.SpecularMap.SetResource(specular);
  if (normal != nullptr) fx.NormalMap.SetResource(normal);
  if (specular != nullptr && normal != nullptr) return fx.TexSpecNormTech;
  if (specular != nullptr) return fx.TexSpecTech;
  if (normal != nullptr) return fx.TexNormTech;
  return fx.TexTech;
}

// Applies each pass of `technique` in turn and runs `draw` after each.
template <class DrawCall>
void DrawPasses(const gpu::EffectTechnique& technique, DrawCall draw) {
  const uint32_t passes = technique.GetDesc().passes;
  for (uint32_t p = 0; p < passes; ++p) {
    technique.GetPassByIndex(p).Apply();
    draw();
  }
}

}  // namespace model_drawing
