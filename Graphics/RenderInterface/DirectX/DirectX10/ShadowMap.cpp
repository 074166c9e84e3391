// Shadow-map targets: the depth texture, its two views and the depth-only pass bindings.
#include "Graphics/RenderInterface/DirectX/DirectX10/ShadowMap.h"

ShadowMap::ShadowMap(gpu::Device* device, unsigned width, unsigned height)
    : uWidth_(width),
      uHeight_(height),
      vpViewport_{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f} {
  if (device == nullptr) return;
  gpu::Texture2DDesc desc;
  desc.width = width;
  desc.height = height;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  desc.format = gpu::Format::R24G8_Typeless;
  desc.usage = gpu::Usage::Default;
  desc.bindFlags = gpu::BindDepthStencil | gpu::BindShaderResource;
  gpu::Texture2D* depth = device->CreateTexture2D(desc, nullptr);
  if (depth == nullptr) return;
  gpu::DepthStencilViewDesc dsv;
  dsv.format = gpu::Format::D24_Unorm_S8_Uint;
  dsv.dimension = gpu::ViewDimension::Texture2D;
  dsv.mipSlice = 0;
  pDepthMapDSV_ = device->CreateDepthStencilView(depth, &dsv);
  gpu::ShaderResourceViewDesc srv;
  srv.format = gpu::Format::R24_Unorm_X8_Typeless;
  srv.dimension = gpu::ViewDimension::Texture2D;
  srv.mostDetailedMip = 0;
  srv.mipLevels = 1;
  pDepthMapSRV_ = device->CreateShaderResourceView(depth, &srv);
  depth->Release();  // the two views hold the only references from here on
}

ShadowMap::~ShadowMap() {
  if (pDepthMapSRV_ != nullptr) pDepthMapSRV_->Release();
  pDepthMapSRV_ = nullptr;
  if (pDepthMapDSV_ != nullptr) pDepthMapDSV_->Release();
  pDepthMapDSV_ = nullptr;
}

void ShadowMap::BindDsvAndSetNullRenderTarget(gpu::Device* device) {
  gpu::RenderTargetView* none[1] = {nullptr};
  device->SetRenderTargets(1, none, pDepthMapDSV_);
}

void ShadowMap::Clear(gpu::Device* device) {
  if (pDepthMapDSV_ != nullptr) device->ClearDepthStencilView(pDepthMapDSV_, gpu::ClearDepth, 1.0f, 0);
}

void ShadowMap::SetViewport(gpu::Device* device) { device->SetViewports(1, &vpViewport_); }
