// Buffers, textures and the views through which the pipeline sees them.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Gpu/DeviceChild.h"
#include "Platform/Gpu/GpuResourceDescs.h"

namespace gpu {

enum class ResourceDimension : uint32_t { Buffer, Texture1D, Texture2D };

// Anything that holds data on the device: a buffer or a texture.
class Resource : public DeviceChild {
 public:
  virtual ResourceDimension Dimension() const = 0;

 protected:
  using DeviceChild::DeviceChild;
};

// A linear block of bytes: vertices, indices, shader constants or stream-out output.
class Buffer : public Resource {
 public:
  ResourceDimension Dimension() const override { return ResourceDimension::Buffer; }
  const BufferDesc& Desc() const { return desc_; }

  // Opens the buffer for the CPU: WriteDiscard or WriteNoOverwrite on dynamic buffers,
  // any type on staging ones. Returns the bytes, or null (with a printed line) when the
  // usage does not allow that type or the buffer is already mapped.
  virtual void* Map(MapType type) = 0;

  // Closes a Map; the written bytes reach the device. Does nothing when not mapped.
  virtual void Unmap() = 0;

 protected:
  Buffer(Device& device, const BufferDesc& desc) : Resource(device), desc_(desc) {}
  BufferDesc desc_;
};

// Texture data shared by the 1-D and 2-D kinds: sizes and the CPU side of Map.
class Texture : public Resource {
 public:
  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  uint32_t MipLevels() const { return mipLevels_; }
  uint32_t ArraySize() const { return arraySize_; }
  Format GetFormat() const { return format_; }
  Usage GetUsage() const { return usage_; }
  uint32_t BindFlagsOf() const { return bindFlags_; }

  // Size of mip `level` (at least 1).
  uint32_t MipWidth(uint32_t level) const;
  uint32_t MipHeight(uint32_t level) const;

  // Subresource index of a mip level in an array slice (level + slice x mip count).
  uint32_t Subresource(uint32_t mip, uint32_t slice) const { return mip + slice * mipLevels_; }

  // Opens one subresource for the CPU (staging: Read, Write, ReadWrite; dynamic:
  // WriteDiscard). Rows are tightly packed. Returns false with a printed line when the usage
  // forbids it, the index is out of range or that subresource is already mapped.
  bool Map(uint32_t subresource, MapType type, MappedSubresource* out);

  // Closes a Map; a written dynamic subresource reaches the device.
  void Unmap(uint32_t subresource);

 protected:
  Texture(Device& device, uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t arraySize, Format format,
          Usage usage, uint32_t bindFlags, uint32_t cpuAccessFlags, uint32_t miscFlags);

  // Bytes of one tightly packed subresource.
  uint32_t SubresourceBytes(uint32_t subresource) const;
  // The CPU copy of a staging texture, every subresource one after the other.
  uint8_t* StagingData(uint32_t subresource);
  // Called by Unmap of a dynamic texture with the written rows.
  virtual void UploadMapped(uint32_t subresource, const void* data, uint32_t rowPitch) = 0;

  uint32_t width_, height_, mipLevels_, arraySize_;
  Format format_;
  Usage usage_;
  uint32_t bindFlags_, cpuAccessFlags_, miscFlags_;
  std::vector<uint8_t> staging_;  // staging textures only
  std::vector<uint8_t> scratch_;  // dynamic textures while mapped
  int32_t mapped_ = -1;           // mapped subresource, -1 when none
  MapType mapType_ = MapType::Read;
};

class Texture1D : public Texture {
 public:
  ResourceDimension Dimension() const override { return ResourceDimension::Texture1D; }
  Texture1DDesc Desc() const;

 protected:
  Texture1D(Device& device, const Texture1DDesc& desc, uint32_t mipLevels);
};

class Texture2D : public Texture {
 public:
  ResourceDimension Dimension() const override { return ResourceDimension::Texture2D; }
  Texture2DDesc Desc() const;
  uint32_t SampleCount() const { return sampleCount_; }

 protected:
  Texture2D(Device& device, const Texture2DDesc& desc, uint32_t mipLevels);
  uint32_t sampleCount_, sampleQuality_;
};

// A view holds one reference to its texture for as long as it lives.
template <class DescT>
class TextureView : public DeviceChild {
 public:
  Texture* GetResource() const { return texture_.Get(); }
  const DescT& Desc() const { return desc_; }

 protected:
  TextureView(Device& device, Texture& texture, const DescT& desc)
      : DeviceChild(device), texture_(&texture), desc_(desc) {}
  GpuRef<Texture> texture_;
  DescT desc_;
};

// A texture as shaders sample it.
class ShaderResourceView : public TextureView<ShaderResourceViewDesc> {
 protected:
  using TextureView::TextureView;
};

// One mip level (of one or more slices) as a colour target.
class RenderTargetView : public TextureView<RenderTargetViewDesc> {
 protected:
  using TextureView::TextureView;
};

// One mip level of a depth texture as the depth-stencil target.
class DepthStencilView : public TextureView<DepthStencilViewDesc> {
 protected:
  using TextureView::TextureView;
};

}  // namespace gpu
