// The glow post effect: blurs this frame's glow map, carries last frame's into it, adds it to the scene.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_Glow final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 5;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_Glow(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Five render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // Two blurs of the current glow map (RT0-RT3); with a previous glow map the blurred glow and
  // the previous one are combined back into the current glow map ("AddTech"); then the scene
  // `input` and the glow are combined into RT4, which is returned.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // The glow maps of this frame and of the last one; the renderer sets both before every Apply.
  // Neither is owned; null means none.
  void SetGlowMaps(RenderTexture* current, RenderTexture* previous) {
    pGlowCurrent_ = current;
    pGlowPrevious_ = previous;
  }

  // Render texture k (0-4), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture* pGlowCurrent_ = nullptr;
  RenderTexture* pGlowPrevious_ = nullptr;
  RenderTexture rtTargets_[kTargetCount];
};
