// Descriptions of buffers, textures and their views, as the renderer fills them in.
#pragma once

#include <cstdint>

#include "Platform/Gpu/GpuFormat.h"

namespace gpu {

// How a resource is used: decides whether its contents may change and who may write them.
enum class Usage : uint32_t {
  Default,    // GPU reads and writes; CPU updates through UpdateSubresource
  Immutable,  // contents given at creation, never changed
  Dynamic,    // CPU writes through Map (write-discard); GPU reads
  Staging,    // CPU-side copy: target of CopyResource, read or written through Map
};

// Where a resource may be bound; combine with |.
enum BindFlags : uint32_t {
  BindVertexBuffer = 0x1,
  BindIndexBuffer = 0x2,
  BindConstantBuffer = 0x4,
  BindShaderResource = 0x8,
  BindStreamOutput = 0x10,
  BindRenderTarget = 0x20,
  BindDepthStencil = 0x40,
};

// CPU access a resource allows; combine with |.
enum CpuAccessFlags : uint32_t {
  CpuAccessWrite = 0x10000,
  CpuAccessRead = 0x20000,
};

// Further resource options; combine with |.
enum MiscFlags : uint32_t {
  MiscGenerateMips = 0x1,
  MiscTextureCube = 0x4,
};

// Initial contents of one subresource (mip level of one array slice).
struct SubresourceData {
  const void* data = nullptr;
  uint32_t rowPitch = 0;    // bytes between rows (textures)
  uint32_t slicePitch = 0;  // bytes between depth slices (unused for 1-D and 2-D)
};

struct BufferDesc {
  uint32_t byteWidth = 0;
  Usage usage = Usage::Default;
  uint32_t bindFlags = 0;
  uint32_t cpuAccessFlags = 0;
  uint32_t miscFlags = 0;
};

struct Texture1DDesc {
  uint32_t width = 0;
  uint32_t mipLevels = 1;  // 0: the full chain down to one texel
  uint32_t arraySize = 1;
  Format format = Format::Unknown;
  Usage usage = Usage::Default;
  uint32_t bindFlags = 0;
  uint32_t cpuAccessFlags = 0;
  uint32_t miscFlags = 0;
};

struct Texture2DDesc {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mipLevels = 1;  // 0: the full chain down to 1 x 1
  uint32_t arraySize = 1;  // six per cube with MiscTextureCube
  Format format = Format::Unknown;
  uint32_t sampleCount = 1;
  uint32_t sampleQuality = 0;
  Usage usage = Usage::Default;
  uint32_t bindFlags = 0;
  uint32_t cpuAccessFlags = 0;
  uint32_t miscFlags = 0;
};

// What a view sees of its texture.
enum class ViewDimension : uint32_t {
  Texture1D,
  Texture1DArray,
  Texture2D,
  Texture2DArray,
  Texture2DMultisample,
  TextureCube,
};

struct ShaderResourceViewDesc {
  Format format = Format::Unknown;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t mostDetailedMip = 0;
  uint32_t mipLevels = ~0u;  // ~0u: every level from mostDetailedMip on
  uint32_t firstArraySlice = 0;
  uint32_t arraySize = 1;
};

struct RenderTargetViewDesc {
  Format format = Format::Unknown;
  ViewDimension dimension = ViewDimension::Texture2D;
  uint32_t mipSlice = 0;
  uint32_t firstArraySlice = 0;
  uint32_t arraySize = 1;
};

using DepthStencilViewDesc = RenderTargetViewDesc;

// How Map opens a resource.
enum class MapType : uint32_t {
  Read,              // staging resources
  Write,             // staging resources
  ReadWrite,         // staging resources
  WriteDiscard,      // dynamic resources: the old contents are dropped
  WriteNoOverwrite,  // dynamic buffers: the caller promises not to touch data in use
};

// What Map hands back: the bytes of the subresource and its pitches.
struct MappedSubresource {
  void* data = nullptr;
  uint32_t rowPitch = 0;
  uint32_t depthPitch = 0;
};

// Number of mip levels of a full chain for the largest of the sizes.
uint32_t FullMipCount(uint32_t width, uint32_t height);

}  // namespace gpu
