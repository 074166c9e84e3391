// The black-and-white post effect: every pixel of the input made black or white by its brightness.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_BlackAndWhite final : public QuadPostEffect<1> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- "BlackAndWhiteTech" ("gTexture" = input); returns RT0.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
};
