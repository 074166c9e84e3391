// Image files decoded into RGBA8 mip chains and turned into textures (what the texture cache loads).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Gpu/Device.h"

namespace gpu {

// A decoded image: R8G8B8A8 texels, rows from the top, tightly packed, with its mip chain.
struct DecodedImage {
  uint32_t width = 0;
  uint32_t height = 0;
  // levels[0] is the image itself; each further level halves the size (box filter) down to 1 x 1.
  std::vector<std::vector<uint8_t>> levels;

  uint32_t LevelWidth(uint32_t level) const { return width >> level ? width >> level : 1; }
};

// Decodes the file at `enginePath` ("Assets\\Textures\\x.png" or with "/"): PNG, JPEG, BMP, TGA,
// GIF, PSD, HDR and PNM through stb_image, ".tif"/".tiff" through libtiff, uncompressed DDS
// through our own reader. With `withMips` the
// full chain is built. Returns false when the file cannot be read or decoded: with `why`, which
// is told why ("cannot be opened", "cannot be decoded (<reason>)") for the caller's own line about
// whoever named the file; else with a printed line naming the file.
bool DecodeImageFile(const std::string& enginePath, bool withMips, DecodedImage* out, std::string* why = nullptr);

// Decodes an image held in memory (any stb_image format; not TIFF). Returns false on failure.
bool DecodeImageMemory(const void* bytes, size_t size, bool withMips, DecodedImage* out);

// Builds the full mip chain below levels[0] (any earlier further levels are replaced).
void BuildMipChain(DecodedImage* image);

// An immutable R8G8B8A8_UNORM texture of every level of `image`, bound as a shader resource,
// and its view. Returns the view (one reference for the caller), null on failure.
ShaderResourceView* CreateTextureView(Device& device, const DecodedImage& image);

// DecodeImageFile with mips, then CreateTextureView: what a default file load gives.
// Null when the file cannot be loaded, with `why` told why, or without it a printed line.
ShaderResourceView* CreateShaderResourceViewFromFile(Device& device, const std::string& enginePath,
                                                     std::string* why = nullptr);

}  // namespace gpu
