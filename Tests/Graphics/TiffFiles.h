// Test support: small RGBA TIFF files written through libtiff, for the texture loaders to read.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <string>

namespace graphics_test {

// Writes a width x height RGBA8 TIFF at `path`, rows from the top, alpha unassociated; false when
// the file cannot be made or a row cannot be written.
inline bool WriteRgbaTiff(const std::string& path, uint32_t width, uint32_t height, const uint8_t* rgba) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  if (tiff == nullptr) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  uint16_t extra = EXTRASAMPLE_UNASSALPHA;
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
  bool written = true;
  for (uint32_t y = 0; y < height && written; ++y)
    written = TIFFWriteScanline(tiff, const_cast<uint8_t*>(rgba + static_cast<size_t>(y) * width * 4), y, 0) == 1;
  TIFFClose(tiff);
  return written;
}

}  // namespace graphics_test
