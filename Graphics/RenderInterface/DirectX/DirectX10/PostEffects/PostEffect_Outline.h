// The outline post effect: the input with its edges drawn dark.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_Outline final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 2;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_Outline(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Two render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- edges of `input` ("SobelTech"); RT1 <- "OutlineTech" ("gTexture" = input,
  // "gGlowTexture" = RT0); returns RT1.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[kTargetCount];
};
