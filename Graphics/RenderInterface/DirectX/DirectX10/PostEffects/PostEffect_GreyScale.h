// The grey-scale post effect: the input's brightness in every channel.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_GreyScale final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 1;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_GreyScale(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // One render texture of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- "GreyScaleTech" ("gTexture" = input); returns RT0.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[kTargetCount];
};
