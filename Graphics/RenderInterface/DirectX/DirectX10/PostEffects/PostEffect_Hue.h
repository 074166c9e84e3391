// The hue post effect: the input's colours turned round the colour wheel.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_Hue final : public QuadPostEffect<1> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- "HueTech" ("gHue" = hue, "gTexture" = input); returns RT0.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

 private:
  float fHue_ = 20.0f;  // the turn, in degrees
};
