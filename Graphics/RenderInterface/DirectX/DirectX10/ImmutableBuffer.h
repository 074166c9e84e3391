// One way to make a buffer whose contents never change after creation (vertices, indices).
#pragma once

#include <cstdint>

#include "Platform/Gpu/Device.h"

namespace D3D10 {

// A buffer of `byteWidth` bytes copied from `data`, bound as `bindFlags` (gpu::BindVertexBuffer,
// gpu::BindIndexBuffer). Returns null when the device refuses it; the caller owns the reference.
inline gpu::Buffer* CreateImmutableBuffer(gpu::Device* device, const void* data, uint32_t byteWidth,
                                          uint32_t bindFlags) {
  gpu::BufferDesc desc;
  desc.byteWidth = byteWidth;
  desc.usage = gpu::Usage::Immutable;
  desc.bindFlags = bindFlags;
  gpu::SubresourceData initial;
  initial.data = data;
  return device->CreateBuffer(desc, &initial);
}

}  // namespace D3D10
