// The back-end-neutral side of textures: sizes, subresources and CPU mapping.
#include "Platform/Gpu/GpuResources.h"
#include "Core/Print.h"

#include <algorithm>

namespace gpu {

// Halves the larger side until it reaches 1, counting each level. For 256 x 64: 256, 128, 64, 32,
// 16, 8, 4, 2, 1 gives 9 levels. A size of 0 gives 1.
uint32_t FullMipCount(uint32_t width, uint32_t height) {
  uint32_t size = std::max(width, height), levels = 1;
  while (size > 1) {
    size >>= 1;
    ++levels;
  }
  return levels;
}

Texture::Texture(Device& device, uint32_t width, uint32_t height, uint32_t mipLevels, uint32_t arraySize, Format format,
                 Usage usage, uint32_t bindFlags, uint32_t cpuAccessFlags, uint32_t miscFlags)
    : Resource(device),
      width_(width),
      height_(height),
      mipLevels_(mipLevels),
      arraySize_(arraySize),
      format_(format),
      usage_(usage),
      bindFlags_(bindFlags),
      cpuAccessFlags_(cpuAccessFlags),
      miscFlags_(miscFlags) {
  // Only staging textures get a CPU copy: zero-filled, with every subresource tightly packed in
  // index order.
  if (usage_ == Usage::Staging) {
    size_t total = 0;
    for (uint32_t i = 0; i < mipLevels_ * arraySize_; ++i) total += SubresourceBytes(i);
    staging_.assign(total, 0);
  }
}

// Clamps to 1: width 5 at level 3 gives 5 >> 3 = 0, which becomes 1.
uint32_t Texture::MipWidth(uint32_t level) const { return std::max(1u, width_ >> level); }
uint32_t Texture::MipHeight(uint32_t level) const { return std::max(1u, height_ >> level); }

uint32_t Texture::SubresourceBytes(uint32_t subresource) const {
  // Because an index is mip + slice x mipLevels_, the remainder is the level. Index 7 with 3
  // levels is level 1 of slice 2. mipLevels_ must not be 0.
  uint32_t mip = subresource % mipLevels_;
  return MipWidth(mip) * MipHeight(mip) * FormatBytes(format_);
}

uint8_t* Texture::StagingData(uint32_t subresource) {
  size_t offset = 0;
  // Sums the sizes of every earlier subresource, so the cost grows with the index.
  for (uint32_t i = 0; i < subresource; ++i) offset += SubresourceBytes(i);
  return staging_.data() + offset;
}

bool Texture::Map(uint32_t subresource, MapType type, MappedSubresource* out) {
  // Refuses while any subresource is mapped, not only the same one.
  if (subresource >= mipLevels_ * arraySize_ || mapped_ >= 0) {
    Print(PrintArea::Gpu, "texture Map refused: subresource %u out of range or already mapped\n", subresource);
    return false;
  }
  // Only two pairs are accepted: staging with Read, Write or ReadWrite, and dynamic with
  // WriteDiscard. Default and Immutable textures always fail.
  bool staging =
      usage_ == Usage::Staging && (type == MapType::Read || type == MapType::Write || type == MapType::ReadWrite);
  bool dynamic = usage_ == Usage::Dynamic && type == MapType::WriteDiscard;
  if (!staging && !dynamic) {
    Print(PrintArea::Gpu, "texture Map refused: the usage does not allow this map type\n");
    return false;
  }
  uint32_t mip = subresource % mipLevels_;
  // Rows are tightly packed (width x texel bytes). depthPitch is the whole subresource.
  out->rowPitch = MipWidth(mip) * FormatBytes(format_);
  out->depthPitch = SubresourceBytes(subresource);
  // A staging map points into the persistent copy, so the contents survive between maps. A dynamic
  // map gets a fresh zeroed buffer, so the old contents are never visible.
  if (staging) {
    out->data = StagingData(subresource);
  } else {
    scratch_.assign(SubresourceBytes(subresource), 0);
    out->data = scratch_.data();
  }
  mapped_ = static_cast<int32_t>(subresource);
  mapType_ = type;
  return true;
}

void Texture::Unmap(uint32_t subresource) {
  // Does nothing when nothing is mapped or when another index is passed.
  if (mapped_ != static_cast<int32_t>(subresource)) return;
  mapped_ = -1;
  // Only dynamic textures upload here. Staging writes stay in staging_.
  if (usage_ == Usage::Dynamic) {
    uint32_t mip = subresource % mipLevels_;
    UploadMapped(subresource, scratch_.data(), MipWidth(mip) * FormatBytes(format_));
    // Drops the scratch memory, so a later dynamic Map starts from zeros again.
    scratch_.clear();
  }
}

// Height is 1. The level count comes from the caller rather than desc.mipLevels, so a desc with 0
// must already be resolved to a real count.
Texture1D::Texture1D(Device& device, const Texture1DDesc& desc, uint32_t mipLevels)
    : Texture(device, desc.width, 1, mipLevels, desc.arraySize, desc.format, desc.usage, desc.bindFlags,
              desc.cpuAccessFlags, desc.miscFlags) {}

// Reports the resolved level count, never the 0 that stands for a full chain.
Texture1DDesc Texture1D::Desc() const {
  Texture1DDesc desc;
  desc.width = width_;
  desc.mipLevels = mipLevels_;
  desc.arraySize = arraySize_;
  desc.format = format_;
  desc.usage = usage_;
  desc.bindFlags = bindFlags_;
  desc.cpuAccessFlags = cpuAccessFlags_;
  desc.miscFlags = miscFlags_;
  return desc;
}

// As with Texture1D, mipLevels is the resolved count; the sample count and quality are kept for
// Desc.
Texture2D::Texture2D(Device& device, const Texture2DDesc& desc, uint32_t mipLevels)
    : Texture(device, desc.width, desc.height, mipLevels, desc.arraySize, desc.format, desc.usage, desc.bindFlags,
              desc.cpuAccessFlags, desc.miscFlags),
      sampleCount_(desc.sampleCount),
      sampleQuality_(desc.sampleQuality) {}

Texture2DDesc Texture2D::Desc() const {
  Texture2DDesc desc;
  desc.width = width_;
  desc.height = height_;
  desc.mipLevels = mipLevels_;
  desc.arraySize = arraySize_;
  desc.format = format_;
  desc.sampleCount = sampleCount_;
  desc.sampleQuality = sampleQuality_;
  desc.usage = usage_;
  desc.bindFlags = bindFlags_;
  desc.cpuAccessFlags = cpuAccessFlags_;
  desc.miscFlags = miscFlags_;
  return desc;
}

}  // namespace gpu
