// The ambient-occlusion post effect: an approximate, screen-space occlusion map of the input, blurred.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/IPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"

namespace D3D10 {
class DrawQuadEffect;
}

class PostEffect_SSAO final : public IPostEffect {
 public:
  static constexpr unsigned kTargetCount = 3;

  // Draws with the techniques and variables of `quad`, which owns this effect.
  explicit PostEffect_SSAO(const D3D10::DrawQuadEffect& quad) : quad_(quad) {}

  // Three render textures of width x height (RGBA8 with colour); the first call also loads
  // "noise.png" from "Assets/Textures/" (a file that cannot be loaded leaves the view null).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- "SSAOTech" ("gRandomTexture" = the noise view, "gTexture" = input); RT1, RT2 <- a blur
  // of RT0; returns RT2: white where nothing occludes, darker where neighbours stand in front.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;

  // Render texture k (0 to kTargetCount - 1), for tests and read-backs.
  RenderTexture& Target(unsigned k) { return rtTargets_[k]; }
  // The noise texture's view (owned by this effect), null before Init or when it is missing.
  gpu::ShaderResourceView* NoiseView() const { return pNoiseSRV_; }

 private:
  const D3D10::DrawQuadEffect& quad_;
  RenderTexture rtTargets_[kTargetCount];
  gpu::ShaderResourceView* pNoiseSRV_ = nullptr;
  // Holds the noise view: the texture never changes, so it is loaded once rather than per Apply.
  TextureCache tcNoise_;
};
