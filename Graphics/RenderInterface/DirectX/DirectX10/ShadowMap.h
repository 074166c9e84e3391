// The depth-only render target of one shadow-casting light, with the light's matrices.
#pragma once

#include "Platform/Gpu/Device.h"
#include "Platform/Math/Math.h"

class ShadowMap {
 public:
  // Creates a width x height 24-bit depth texture readable as a shader resource, and its views.
  // A failed creation leaves the view null; nothing is reported.
  ShadowMap(gpu::Device* device, unsigned width, unsigned height);
  // Releases the shader view, then the depth-stencil view.
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Binds one empty colour slot and the map's depth view, so a pass writes depth only.
  void BindDsvAndSetNullRenderTarget(gpu::Device* device);
  // Clears depth to 1.0 (stencil untouched).
  void Clear(gpu::Device* device);
  // The depth texture as shaders read it (no reference added).
  gpu::ShaderResourceView* DepthMapSRV() const { return pDepthMapSRV_; }
  gpu::DepthStencilView* DepthMapDSV() const { return pDepthMapDSV_; }
  // Makes the map's viewport the one viewport.
  void SetViewport(gpu::Device* device);

  const gpu::Viewport& GetViewport() const { return vpViewport_; }
  unsigned Width() const { return uWidth_; }
  unsigned Height() const { return uHeight_; }

  // Written by the light manager every frame; not set by construction.
  DirectX::XMFLOAT4X4 mLightView_;
  DirectX::XMFLOAT4X4 mLightProj_;
  DirectX::XMFLOAT4X4 mShadowTransform_;

 private:
  unsigned uWidth_;
  unsigned uHeight_;
  gpu::ShaderResourceView* pDepthMapSRV_ = nullptr;
  gpu::DepthStencilView* pDepthMapDSV_ = nullptr;
  gpu::Viewport vpViewport_;
};
