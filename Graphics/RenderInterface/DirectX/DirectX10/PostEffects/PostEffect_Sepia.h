// The sepia post effect: the input toned in warm browns like an old photograph.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_Sepia final : public QuadPostEffect<1> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- "SepiaTech" ("gTexture" = input); returns RT0.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
};
