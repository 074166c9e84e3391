// The grey-scale post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_GreyScale.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

// Only one pass runs, into RT0. Apply returns this effect's own target, so the next Apply
// overwrites the image that an earlier caller still holds.
RenderTexture* PostEffect_GreyScale::Apply(gpu::Device* device, RenderTexture* input) {
  RunQuadPass(device, rtTargets_[0], quad_.GreyScaleTech, {}, {{quad_.Texture, input}});
  return &rtTargets_[0];
}
