// A depth texture with its depth-stencil and shader-resource views.
#include "Graphics/RenderInterface/DirectX/DirectX10/DepthTarget.h"

namespace D3D10 {

// Makes one texture and then a depth view and a read view over it. If the texture fails, both
// views come back null. If only one view's creation fails, just that member is null, since both
// results go into the struct unchecked.
DepthTargetViews CreateDepthTarget(gpu::Device& device, unsigned width, unsigned height, gpu::Format storage,
                                   gpu::Format depthFormat, gpu::Format readFormat) {
  gpu::Texture2DDesc desc;
  desc.width = width;
  desc.height = height;
  desc.mipLevels = 1;
  desc.arraySize = 1;
  desc.format = storage;
  desc.usage = gpu::Usage::Default;
  desc.bindFlags = gpu::BindDepthStencil | gpu::BindShaderResource;
  gpu::Texture2D* texture = device.CreateTexture2D(desc, nullptr);
  if (texture == nullptr) return {};
  gpu::DepthStencilViewDesc dsv;
  dsv.format = depthFormat;
  dsv.dimension = gpu::ViewDimension::Texture2D;
  dsv.mipSlice = 0;
  gpu::ShaderResourceViewDesc srv;
  srv.format = readFormat;
  srv.dimension = gpu::ViewDimension::Texture2D;
  srv.mostDetailedMip = 0;
  srv.mipLevels = 1;
  DepthTargetViews views{device.CreateDepthStencilView(texture, &dsv), device.CreateShaderResourceView(texture, &srv)};
  // If both view creations failed, no view holds a reference, so this release frees the texture.
  texture->Release();  // the views hold it from here on
  return views;
}

}  // namespace D3D10
