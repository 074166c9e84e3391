// The interface of a full-screen post effect: its render textures at the render size, one application.
#pragma once

#include "Platform/Gpu/Device.h"

class RenderTexture;

class IPostEffect {
 public:
  virtual ~IPostEffect() = default;
  // (Re)creates the effect's render textures at width x height.
  virtual void Init(gpu::Device* device, unsigned width, unsigned height) = 0;
  // Draws the effect reading `input` on the bound full-screen quad; returns its own result texture.
  virtual RenderTexture* Apply(gpu::Device* device, RenderTexture* input) = 0;
};
