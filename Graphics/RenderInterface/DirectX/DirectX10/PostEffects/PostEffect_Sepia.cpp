// The sepia post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Sepia.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

RenderTexture* PostEffect_Sepia::Apply(gpu::Device* device, RenderTexture* input) {
  // This is the same one-pass shape as grey-scale: RT0 is cleared to opaque black, drawn from the
  // input, and returned after its mips are rebuilt.
  RunQuadPass(device, rtTargets_[0], quad_.SepiaTech, {}, {{quad_.Texture, input}});
  return &rtTargets_[0];
}
