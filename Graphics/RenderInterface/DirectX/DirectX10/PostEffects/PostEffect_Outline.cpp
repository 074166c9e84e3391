// The outline post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Outline.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

RenderTexture* PostEffect_Outline::Apply(gpu::Device* device, RenderTexture* input) {
  const D3D10::DrawQuadEffect& q = quad_;
  // RT0 must be drawn first because the second pass reads it as the edge map.
  RunQuadPass(device, rtTargets_[0], q.SobelTech, {}, {{q.Texture, input}});
  // RT1 is a separate target because RT0 is read here. The input is bound again so that
  // OutlineTech sees the original colours next to the edges.
  RunQuadPass(device, rtTargets_[1], q.OutlineTech, {}, {{q.Texture, input}, {q.GlowTexture, &rtTargets_[0]}});
  return &rtTargets_[1];
}
