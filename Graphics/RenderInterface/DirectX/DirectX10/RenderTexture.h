// An off-screen colour target with a full mip chain and its own sampleable depth buffer.
#pragma once

#include "Platform/Gpu/Device.h"

class RenderTexture {
 public:
  RenderTexture() = default;
  // Releases the views and the colour texture.
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // (Re)creates the depth texture and, with `withColor`, the colour texture of `format` at
  // width x height; every earlier texture of that kind is released. Without colour a colour
  // texture of an earlier Init stays. Failed creations leave their views null.
  void Init(gpu::Device* device, unsigned width, unsigned height, bool withColor, gpu::Format format);

  // Binds this texture (colour and depth) as the output with its viewport and clears it:
  // colour to (0,0,0,0) when `clearTransparent`, else to opaque black; depth 1.0, stencil 0.
  void Begin(bool clearTransparent);
  // Regenerates the colour mip chain from level 0 (nothing without colour).
  void End();

  // The colour view over every mip level (no reference added); null without colour.
  gpu::ShaderResourceView* GetColorMap() const { return pColorMapSRV_; }
  gpu::ShaderResourceView* GetDepthMap() const { return pDepthMapSRV_; }
  gpu::RenderTargetView* GetColorTarget() const { return pColorMapRTV_; }
  gpu::DepthStencilView* GetDepthTarget() const { return pDepthMapDSV_; }
  gpu::Texture2D* GetColorTexture() const { return pColorMap_; }
  const gpu::Viewport& GetViewport() const { return vpViewport_; }
  unsigned Width() const { return uWidth_; }
  unsigned Height() const { return uHeight_; }

 private:
  void BuildDepthMap();
  void BuildColorMap();

  unsigned uWidth_ = 0;
  unsigned uHeight_ = 0;
  gpu::Format fmtColor_ = gpu::Format::Unknown;
  gpu::Device* pDevice_ = nullptr;  // not owned
  gpu::ShaderResourceView* pColorMapSRV_ = nullptr;
  gpu::RenderTargetView* pColorMapRTV_ = nullptr;
  gpu::ShaderResourceView* pDepthMapSRV_ = nullptr;
  gpu::DepthStencilView* pDepthMapDSV_ = nullptr;
  gpu::Texture2D* pColorMap_ = nullptr;
  gpu::Viewport vpViewport_;
};
