// Render textures: creation at a size, the begin/clear and end/mip steps of a pass.
#include "Graphics/RenderInterface/DirectX/DirectX10/RenderTexture.h"

#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SafeRelease.h"

using D3D10::SafeRelease;

// SafeRelease skips null pointers and clears each one, so destroying a texture whose Init never
// ran, or partly failed, releases only what exists.
RenderTexture::~RenderTexture() {
  SafeRelease(pColorMapRTV_);
  SafeRelease(pColorMapSRV_);
  SafeRelease(pDepthMapDSV_);
  SafeRelease(pDepthMapSRV_);
  SafeRelease(pColorMap_);
}

// The size, format and device are stored before the builders run, because BuildDepthMap and
// BuildColorMap read them from these fields.
void RenderTexture::Init(gpu::Device* device, unsigned width, unsigned height, bool withColor, gpu::Format format) {
  fmtColor_ = format;
  uWidth_ = width;
  uHeight_ = height;
  pDevice_ = device;
  BuildDepthMap();
  if (withColor) BuildColorMap();
  vpViewport_ = gpu::Viewport{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f};
}

void RenderTexture::BuildDepthMap() {
  SafeRelease(pDepthMapDSV_);
  SafeRelease(pDepthMapSRV_);
  // With a null device the old views are still released, which leaves the texture empty. Begin and
  // End then do nothing.
  if (pDevice_ == nullptr) return;
  const D3D10::DepthTargetViews views = D3D10::CreateDepthTarget(
      *pDevice_, uWidth_, uHeight_, gpu::Format::R32_Typeless, gpu::Format::D32_Float, gpu::Format::R32_Float);
  pDepthMapDSV_ = views.depth;
  pDepthMapSRV_ = views.read;
}

void RenderTexture::BuildColorMap() {
  SafeRelease(pColorMapRTV_);
  SafeRelease(pColorMapSRV_);
  SafeRelease(pColorMap_);
  if (pDevice_ == nullptr) return;
  gpu::Texture2DDesc desc;
  desc.width = uWidth_;
  desc.height = uHeight_;
  // A mipLevels of 0 asks for every level down to 1x1. For example, a 64x64 texture gets 7 levels
  // (64, 32, 16, 8, 4, 2, 1), which End fills.
  desc.mipLevels = 0;  // the full chain
  desc.arraySize = 1;
  desc.format = fmtColor_;
  desc.usage = gpu::Usage::Default;
  desc.bindFlags = gpu::BindRenderTarget | gpu::BindShaderResource;
  desc.miscFlags = gpu::MiscGenerateMips;
  pColorMap_ = pDevice_->CreateTexture2D(desc, nullptr);
  // If the texture cannot be created, no views are made and both stay null.
  if (pColorMap_ == nullptr) return;
  pColorMapRTV_ = pDevice_->CreateRenderTargetView(pColorMap_, nullptr);
  pColorMapSRV_ = pDevice_->CreateShaderResourceView(pColorMap_, nullptr);
}

void RenderTexture::Begin(bool clearTransparent) {
  if (pDevice_ == nullptr) return;
  // The single colour slot is bound even when it is null, so a depth-only texture still replaces
  // any earlier colour target.
  gpu::RenderTargetView* targets[1] = {pColorMapRTV_};
  pDevice_->SetRenderTargets(1, targets, pDepthMapDSV_);
  pDevice_->SetViewports(1, &vpViewport_);
  if (pColorMapRTV_ != nullptr) {
    const float transparent[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float opaque[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    pDevice_->ClearRenderTargetView(pColorMapRTV_, clearTransparent ? transparent : opaque);
  }
  if (pDepthMapDSV_ != nullptr)
    pDevice_->ClearDepthStencilView(pDepthMapDSV_, gpu::ClearDepth | gpu::ClearStencil, 1.0f, 0);
}

void RenderTexture::End() {
  // GenerateMips relies on the MiscGenerateMips flag and the render-target binding that
  // BuildColorMap gave the texture.
  if (pDevice_ != nullptr && pColorMapSRV_ != nullptr) pDevice_->GenerateMips(pColorMapSRV_);
}
