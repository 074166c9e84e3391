// The bloom post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_Bloom.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/BlurPasses.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

// `input` is read twice: once for the Sobel edges and again by the final pass. Only the effect's
// own six targets are written, so the original scene survives until BloomTech adds the
// twice-blurred edges, scaled by 5.0.
RenderTexture* PostEffect_Bloom::Apply(gpu::Device* device, RenderTexture* input) {
  const D3D10::DrawQuadEffect& q = quad_;
  RunQuadPass(device, rtTargets_[0], q.SobelTech, {}, {{q.Texture, input}});
  RenderTexture* once = D3D10::RunBlurPair(device, q, &rtTargets_[0], rtTargets_[1], rtTargets_[2]);
  RenderTexture* twice = D3D10::RunBlurPair(device, q, once, rtTargets_[3], rtTargets_[4]);
  RunQuadPass(device, rtTargets_[5], q.BloomTech, {{q.BlendFactor, fBloomFactor_}},
              {{q.Texture, input}, {q.GlowTexture, twice}});
  return &rtTargets_[5];
}
