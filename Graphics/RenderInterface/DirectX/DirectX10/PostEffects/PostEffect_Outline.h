// The outline post effect: the input with its edges drawn dark.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_Outline final : public QuadPostEffect<2> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0 <- edges of `input` ("SobelTech"); RT1 <- "OutlineTech" ("gTexture" = input,
  // "gGlowTexture" = RT0); returns RT1.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
};
