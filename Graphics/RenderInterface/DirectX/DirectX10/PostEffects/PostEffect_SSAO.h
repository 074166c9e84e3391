// The ambient-occlusion post effect: an approximate, screen-space occlusion map of the input, blurred.
#pragma once

#include "Graphics/RenderInterface/DirectX/DirectX10/PostEffects/QuadPostEffect.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/TextureCache.h"

class PostEffect_SSAO final : public QuadPostEffect<3> {
 public:
  using QuadPostEffect::QuadPostEffect;

  // Three render textures of width x height (RGBA8 with colour); the first call also loads
  // "noise.png" from "Assets/Textures/" (a file that cannot be loaded leaves the view null).
  void Init(gpu::Device* device, unsigned width, unsigned height) override;
  // RT0 <- "SSAOTech" ("gRandomTexture" = the noise view, "gTexture" = input); RT1, RT2 <- a blur
  // of RT0; returns RT2: white where nothing occludes, darker where neighbours stand in front.
  RenderTexture* Apply(gpu::Device* device, RenderTexture* input) override;
  // The noise texture's view (owned by this effect), null before Init or when it is missing.
  gpu::ShaderResourceView* NoiseView() const { return pNoiseSRV_; }

 private:
  gpu::ShaderResourceView* pNoiseSRV_ = nullptr;
  // Holds the noise view: the texture never changes, so it is loaded once rather than per Apply.
  TextureCache tcNoise_;
};
