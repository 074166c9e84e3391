// The bloom post effect: the input's edges, blurred twice, added back onto it.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_Bloom final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 6;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_Bloom(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Six render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- edges of `input` ("SobelTech"); RT1-RT4 <- two blurs of them; RT5 <- "BloomTech"
  // ("gBlendFactor" = bloom factor, "gTexture" = input, "gGlowTexture" = RT4); returns RT5.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[kTargetCount];
  float fBloomFactor_ = 5.0f;  // how strongly the blurred edges are added
};
