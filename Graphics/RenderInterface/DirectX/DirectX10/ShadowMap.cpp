// Shadow-map targets: the depth texture, its two views and the depth-only pass bindings.
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"

// The viewport is built in the initializer list before the null-device check, so SetViewport works
// even when the views stay null.
ShadowMap::ShadowMap(gpu::Device* device, unsigned width, unsigned height)
    : uWidth_(width), uHeight_(height), vpViewport_{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height),
                                                    0.0f, 1.0f} {
  if (device == nullptr) return;
  // Typeless storage lets one texture be written as 24-bit depth with stencil and be sampled as
  // R24 with its 8 other bits ignored.
  const D3D10::DepthTargetViews views =
      D3D10::CreateDepthTarget(*device, width, height, gpu::Format::R24G8_Typeless, gpu::Format::D24_Unorm_S8_Uint,
                               gpu::Format::R24_Unorm_X8_Typeless);
  pDepthMapDSV_ = views.depth;
  pDepthMapSRV_ = views.read;
}

ShadowMap::~ShadowMap() {
  if (pDepthMapSRV_ != nullptr) pDepthMapSRV_->Release();
  pDepthMapSRV_ = nullptr;
  if (pDepthMapDSV_ != nullptr) pDepthMapDSV_->Release();
  pDepthMapDSV_ = nullptr;
}

// Nothing checks `device` for null. The viewport is not set here; SetViewport does that
// separately.
void ShadowMap::BindDsvAndSetNullRenderTarget(gpu::Device* device) {
  gpu::RenderTargetView* none[1] = {nullptr};
  device->SetRenderTargets(1, none, pDepthMapDSV_);
}

void ShadowMap::Clear(gpu::Device* device) {
  // A map whose creation failed has no depth view and skips the clear.
  if (pDepthMapDSV_ != nullptr) device->ClearDepthStencilView(pDepthMapDSV_, gpu::ClearDepth, 1.0f, 0);
}

void ShadowMap::SetViewport(gpu::Device* device) { device->SetViewports(1, &vpViewport_); }
