// Uncompressed DirectDraw Surface (".dds") images: the one DDS form our tools write and the texture loader reads.
#pragma once

#include <cstddef>
#include <string>

#include "Platform/Gpu/TextureLoader.h"

namespace gpu {

// Decodes the top level of an uncompressed 24- or 32-bit RGB(A) DDS file held in memory into
// R8G8B8A8 texels (alpha 255 when the file has none). Block-compressed, floating-point, volume
// and cube files are refused. Returns false with the reason in `reason` when the bytes are not
// such a file or are shorter than their header says.
bool DecodeDdsMemory(const void* bytes, size_t size, DecodedImage* out, std::string* reason);

// Whether the bytes start with the DDS magic number.
bool LooksLikeDds(const void* bytes, size_t size);

}  // namespace gpu
