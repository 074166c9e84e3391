// OpenGL names of the formats.
#include "Platform/Gpu/OpenGL/GlFormat.h"

namespace gpu {

// Unlisted formats fall to the end and return an all-zero GlFormat. `depthBound` only changes the
// result for R32_Float and R32_Typeless.
GlFormat ToGl(Format format, bool depthBound) {
  switch (format) {
    case Format::R32G32B32A32_Float: return {GL_RGBA32F, GL_RGBA, GL_FLOAT, GL_FLOAT, false};
    case Format::R32G32B32A32_Uint: return {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT, GL_UNSIGNED_INT, false};
    case Format::R32G32B32_Float: return {GL_RGB32F, GL_RGB, GL_FLOAT, GL_FLOAT, false};
    case Format::R32G32_Float: return {GL_RG32F, GL_RG, GL_FLOAT, GL_FLOAT, false};
    case Format::R32_Float:
      if (depthBound) return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, GL_FLOAT, false};
      return {GL_R32F, GL_RED, GL_FLOAT, GL_FLOAT, false};
    case Format::R32_Uint: return {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, GL_UNSIGNED_INT, false};
    case Format::R32_Sint: return {GL_R32I, GL_RED_INTEGER, GL_INT, GL_INT, false};
    case Format::R16G16B16A16_Float: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, GL_HALF_FLOAT, false};
    case Format::R16_Uint: return {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, GL_UNSIGNED_SHORT, false};
    case Format::R8G8B8A8_Unorm:
    // Unorm and Typeless share RGBA8 storage. They are flagged normalized, so 8-bit vertex
    // components read as 0..1.
    case Format::R8G8B8A8_Typeless: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, true};
    case Format::R8G8B8A8_Uint: return {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, false};
    case Format::R8_Unorm: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_UNSIGNED_BYTE, true};
    // Unbound to depth, it reads as a single float channel. Bound to depth, it falls through to
    // the same 32-bit float depth storage as D32_Float.
    case Format::R32_Typeless:
      if (!depthBound) return {GL_R32F, GL_RED, GL_FLOAT, GL_FLOAT, false};
      [[fallthrough]];
    case Format::D32_Float: return {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, GL_FLOAT, false};
    // All three 24/8 formats map to one depth-stencil storage, so a typeless texture and its depth
    // or stencil views share the same layout.
    case Format::R24G8_Typeless:
    case Format::D24_Unorm_S8_Uint:
    case Format::R24_Unorm_X8_Typeless:
      return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, GL_UNSIGNED_INT, false};
    case Format::Unknown:
    case Format::Count: break;
  }
  // Unknown and Count yield internalFormat 0.
  return {};
}

}  // namespace gpu
