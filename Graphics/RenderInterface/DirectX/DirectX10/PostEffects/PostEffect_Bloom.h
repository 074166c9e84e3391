// The bloom post effect: the input's edges, blurred twice, added back onto it.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_Bloom final : public QuadPostEffect<6> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- edges of `input` ("SobelTech"); RT1-RT4 <- two blurs of them; RT5 <- "BloomTech"
  // ("gBlendFactor" = bloom factor, "gTexture" = input, "gGlowTexture" = RT4); returns RT5.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

 private:
  float fBloomFactor_ = 5.0f;  // how strongly the blurred edges are added
};
