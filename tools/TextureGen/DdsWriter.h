// Writes images as uncompressed 32-bit DDS files (the form the engine's texture loader reads).
#pragma once

#include <string>

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// Writes `image` (grey, RGB or RGBA) as one 32-bit BGRA level with an alpha channel. False,
// with a printed line, when the file cannot be written.
bool WriteDds(const std::string& path, const Image& image);

}  // namespace texgen
