// Test support: reading a colour texture or a swap chain's back buffer back to the CPU as RGBA8 pixels.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/Gpu/Device.h"
#include "Platform/Gpu/SwapChain.h"

namespace gpu::test {

using Rgba = std::array<uint8_t, 4>;

// Every pixel of mip `level` of an RGBA8 texture, rows from the top; empty when the staging copy
// cannot be made or mapped.
inline std::vector<Rgba> ReadTexture(Device& device, Texture2D* texture, uint32_t level = 0) {
  Texture2DDesc desc = texture->Desc();
  desc.usage = Usage::Staging;
  desc.bindFlags = 0;
  desc.cpuAccessFlags = CpuAccessRead;
  desc.miscFlags = 0;
  GpuRef<Texture2D> staging = GpuRef<Texture2D>::Adopt(device.CreateTexture2D(desc, nullptr));
  std::vector<Rgba> pixels;
  if (!staging) return pixels;
  device.CopyResource(staging.Get(), texture);
  MappedSubresource mapped;
  const uint32_t subresource = staging->Subresource(level, 0);
  if (!staging->Map(subresource, MapType::Read, &mapped)) return pixels;
  const uint32_t width = texture->MipWidth(level), height = texture->MipHeight(level);
  pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * width], static_cast<const uint8_t*>(mapped.data) + y * mapped.rowPitch,
                width * 4u);
  staging->Unmap(subresource);
  return pixels;
}

// The back buffer of `chain` (what the window shows after Present); empty without one.
inline std::vector<Rgba> ReadBackBuffer(Device& device, SwapChain& chain) {
  Texture2D* backBuffer = chain.GetBuffer(0);
  if (backBuffer == nullptr) return {};
  std::vector<Rgba> pixels = ReadTexture(device, backBuffer);
  backBuffer->Release();
  return pixels;
}

}  // namespace gpu::test
