// The grey-scale post effect: the input's brightness in every channel.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_GreyScale final : public QuadPostEffect<1> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- "GreyScaleTech" ("gTexture" = input); returns RT0.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
};
