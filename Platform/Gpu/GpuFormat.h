// Pixel and vertex formats of the GPU layer, named after what the renderer asks for.
#pragma once

#include <cstdint>

namespace gpu {

// Element formats of textures, views, index buffers and vertex inputs.
enum class Format : uint32_t {
  Unknown = 0,
  R32G32B32A32_Float,
  R32G32B32A32_Uint,
  R32G32B32_Float,
  R32G32_Float,
  R32_Float,
  R32_Uint,
  R32_Sint,
  R16G16B16A16_Float,
  R16_Uint,
  R8G8B8A8_Unorm,
  R8G8B8A8_Typeless,
  R8G8B8A8_Uint,
  R8_Unorm,
  R32_Typeless,  // storage only: D32_Float depth view, R32_Float shader view
  D32_Float,
  R24G8_Typeless,  // storage only: D24_Unorm_S8_Uint depth view, R24_Unorm_X8_Typeless shader view
  D24_Unorm_S8_Uint,
  R24_Unorm_X8_Typeless,
  Count
};

// Bytes one element (texel, index or vertex attribute) takes; 0 for Unknown.
uint32_t FormatBytes(Format format);

// Number of components of the format (1 to 4); 0 for Unknown.
uint32_t FormatComponents(Format format);

// True for depth and depth-stencil formats and for the typeless storage behind them.
bool FormatIsDepth(Format format);

// True for formats read as integers in shaders (uint and sint formats).
bool FormatIsInteger(Format format);

// Readable name, for logs and messages ("R8G8B8A8_UNORM").
const char* FormatName(Format format);

}  // namespace gpu
