// The blur post effect: the input softened by one horizontal and one vertical blur.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_BlurAverage final : public QuadPostEffect<2> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- horizontal blur of `input`, RT1 <- vertical blur of RT0; returns RT1.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
};
