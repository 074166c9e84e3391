// Platform-internal: OpenGL names of the formats.
#pragma once

#include <epoxy/gl.h>

#include "Platform/Gpu/GpuFormat.h"

namespace gpu {

struct GlFormat {
  GLenum internalFormat = 0;  // texture storage
  GLenum pixelFormat = 0;     // upload and read-back layout
  GLenum pixelType = 0;
  GLenum attribType = 0;    // vertex attribute component type
  bool normalized = false;  // vertex attribute read as 0..1
};

// GL names of `format`; `depthBound` picks the depth storage for typeless formats.
GlFormat ToGl(Format format, bool depthBound);

}  // namespace gpu
