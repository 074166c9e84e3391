// A depth texture that is both a depth target and a shader resource, as its two views.
#pragma once

#include "Platform/Gpu/Device.h"

namespace D3D10 {

// The views of one width x height depth texture (one mip, one slice): a depth-stencil view of
// `depthFormat` and a shader-resource view of `readFormat` over `storage`. The views hold the
// texture. Both stay null when the texture cannot be made.
struct DepthTargetViews {
  gpu::DepthStencilView* depth = nullptr;
  gpu::ShaderResourceView* read = nullptr;
};
DepthTargetViews CreateDepthTarget(gpu::Device& device, unsigned width, unsigned height, gpu::Format storage,
                                   gpu::Format depthFormat, gpu::Format readFormat);

}  // namespace D3D10
