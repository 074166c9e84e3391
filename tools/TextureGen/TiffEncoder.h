// A minimal baseline TIFF encoder: one uncompressed strip of 8-bit RGB.
#pragma once

#include <string>

#include "tools/TextureGen/ProceduralTextures.h"

namespace texgen {

// Writes an RGB image (3 channels) as an uncompressed little-endian TIFF. False when the image
// is not RGB or the file cannot be written.
bool WriteTiff(const std::string& path, const Image& image);

}  // namespace texgen
