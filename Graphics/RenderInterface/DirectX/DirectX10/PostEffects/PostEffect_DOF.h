// The depth-of-field post effect: the input sharp round the screen's centre, blurred towards its edges.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_DOF final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 5;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_DOF(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Five render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0-RT3 <- two blurs of `input`; RT4 <- "DOFTech" ("gDist" = focus distance, "gRange" =
  // focus range, "gTexture" = input, "gTexture2" = RT3); returns RT4.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  float fFocusDistance_ = 0.2f;  // screen radius that stays sharp
  float fFocusRange_ = 0.5f;  // radius over which the blur fades in
  RenderTexture rtTargets_[kTargetCount];
};
