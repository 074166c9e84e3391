// Procedural images for the game's textures (noise, normal maps, checkers) and the table of their file names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace texgen {

// Tightly packed 8-bit pixels, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1 grey, 3 RGB, 4 RGBA
  std::vector<uint8_t> pixels;

  uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * channels; }
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * channels; }
};

// Fractal value noise in [0, 1] that tiles with period `size` on both axes; the same seed
// gives the same field.
std::vector<float> TilingNoise(int size, int baseCells, int octaves, uint32_t seed);

// Road surface: dark grey grain with light pebbles; RGB, size x size, tiles seamlessly.
Image MakeAsphalt(int size);
// Tangent-space normal map of the asphalt's relief: RGB = normal x 0.5 + 0.5, z up.
Image MakeAsphaltNormal(int size);
// Specular intensity of the asphalt: dull, with glints on the pebbles; RGB grey.
Image MakeAsphaltSpecular(int size);
// A checker of `squares` x `squares` light and dark grey squares; RGB.
Image MakeChecker(int size, int squares);

// Independent uniform random bytes in each channel of each pixel (white noise, so it tiles); RGB.
Image MakeNoise(int size);

// One generated file: its name under "Assets/Textures/" and how to draw it.
struct TextureFile {
  const char* name;  // the extension picks the encoding: ".jpg", ".png", ".bmp", ".dds" or ".tif"
  Image (*make)();
};

// Every texture the generator can draw, by file name.
const std::vector<TextureFile>& GameTextures();

// Encodes `image` into folder + "/" + name by the name's extension. False, with a printed
// line, when the extension is unknown or the file cannot be written.
bool WriteImage(const std::string& folder, const std::string& name, const Image& image);

}  // namespace texgen
