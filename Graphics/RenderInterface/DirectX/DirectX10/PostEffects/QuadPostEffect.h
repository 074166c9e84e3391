// The common shape of the post effects that draw only into render textures of their own.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPass.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

namespace D3D10 {
class DrawQuadEffect;
}

// A post effect with `N` render textures at the render size, drawn with the quad effect's
// techniques; each effect adds its passes (Apply) and whatever values they read.
template <unsigned N>
class QuadPostEffect : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = N;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit QuadPostEffect(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // N render textures of width x height (RGBA8 with colour).
  void Init(gpu::Device* device, unsigned width, unsigned height) override {
    D3D10::InitQuadTargets(device, width, height, rtTargets_);
  }

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }

 protected:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[N];
};
