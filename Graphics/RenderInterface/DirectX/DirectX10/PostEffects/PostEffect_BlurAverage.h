// The blur post effect: the input softened by one horizontal and one vertical blur.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_BlurAverage final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 2;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_BlurAverage(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Two render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- horizontal blur of `input`, RT1 <- vertical blur of RT0; returns RT1.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[kTargetCount];
};
