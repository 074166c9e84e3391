// The depth-of-field post effect: the input sharp round the screen's centre, blurred towards its edges.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"

class PostEffect_DOF final : public QuadPostEffect<5> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // RT0-RT3 <- two blurs of `input`; RT4 <- "DOFTech" ("gDist" = focus distance, "gRange" =
  // focus range, "gTexture" = input, "gTexture2" = RT3); returns RT4.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

 private:
  float fFocusDistance_ = 0.2f;  // screen radius that stays sharp
  float fFocusRange_ = 0.5f;     // radius over which the blur fades in
};
