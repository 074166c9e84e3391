// The depth-of-field post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_DOF.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/BlurPasses.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

// `input` is sampled only by the first blur and by DOFTech. The final pass mixes the sharp input
// with the twice-blurred fourth target, using the focus distance 0.2 and range 0.5.
RenderTexture* PostEffect_DOF::Apply(gpu::Device* device, RenderTexture* input) {
  const D3D10::DrawQuadEffect& q = quad_;
  RenderTexture* once = D3D10::RunBlurPair(device, q, input, rtTargets_[0], rtTargets_[1]);
  RenderTexture* twice = D3D10::RunBlurPair(device, q, once, rtTargets_[2], rtTargets_[3]);
  RunQuadPass(device, rtTargets_[4], q.DOFTech, {{q.Dist, fFocusDistance_}, {q.Range, fFocusRange_}},
              {{q.Texture, input}, {q.Texture2, twice}});
  return &rtTargets_[4];
}
