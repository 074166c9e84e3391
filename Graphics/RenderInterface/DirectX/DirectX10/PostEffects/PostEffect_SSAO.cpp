// The ambient-occlusion post effect's passes and its noise texture.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_SSAO.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/BlurPasses.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

void PostEffect_SSAO::Init(gpu::Device* device, unsigned width, unsigned height) {
  QuadPostEffect::Init(device, width, height);
  // The cache loads the file on the first request only (a missing file stays null).
  pNoiseSRV_ = tcNoise_.Get(device, "noise.png");
}

RenderTexture* PostEffect_SSAO::Apply(gpu::Device* device, RenderTexture* input) {
  const D3D10::DrawQuadEffect& q = quad_;
  RunQuadPass(device, rtTargets_[0], q.SSAOTech, {}, {{q.RandomTexture, pNoiseSRV_}, {q.Texture, input}});
  return D3D10::RunBlurPair(device, q, &rtTargets_[0], rtTargets_[1], rtTargets_[2]);
}
