// The average-blur post effect's passes.
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/PostEffect_BlurAverage.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/DrawQuadEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/BlurPasses.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"

using D3D10::RunQuadPass;

// A single blur pair. The result lives in the effect's second target, so the next Apply overwrites
// what this call returned.
RenderTexture* PostEffect_BlurAverage::Apply(gpu::Device* device, RenderTexture* input) {
  return D3D10::RunBlurPair(device, quad_, input, rtTargets_[0], rtTargets_[1]);
}
