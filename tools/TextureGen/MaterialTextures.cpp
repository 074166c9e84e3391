// Drawing the material images from tiling noise: each is a colour ramp over a noise field, with a pattern where the
// material has one.
#include "tools/TextureGen/MaterialTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

constexpr float kPi = 3.14159265f;

struct Colour {
  float r, g, b;
};

// A linear blend; a t outside [0, 1] extrapolates, and ToByte then clamps the result.
Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Clamped to [0, 1] and rounded, so 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Image Canvas(int size, int channels) {
  Image image;
  image.width = image.height = size;
  image.channels = channels;
  // Filled with 255, so a fourth channel starts fully opaque.
  image.pixels.assign(static_cast<size_t>(size) * size * channels, 255);
  return image;
}

void Put(Image& image, int x, int y, Colour c) {
  // Only the first three bytes are written; alpha keeps whatever Canvas or a later pass puts
  // there.
  uint8_t* p = image.At(x, y);
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
}

// Colours every pixel as shade(x, y, noise value at the pixel).
template <class Shade>
Image Paint(int size, int channels, const std::vector<float>& noise, Shade shade) {
  Image image = Canvas(size, channels);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) Put(image, x, y, shade(x, y, noise[static_cast<size_t>(y) * size + x]));
  return image;
}

}  // namespace

Image MakeCardboard(int size) {
  const std::vector<float> fibre = TilingNoise(size, 32, 3, 101);
  return Paint(size, 3, fibre, [&](int, int y, float n) {
    // Faint corrugation stripes across the rows over a fibrous brown.
    const float stripe = 0.5f + 0.5f * std::sin(2.0f * kPi * 16.0f * static_cast<float>(y) / static_cast<float>(size));
    return Mix(Colour{0.55f, 0.40f, 0.24f}, Colour{0.72f, 0.56f, 0.36f}, 0.7f * n + 0.15f * stripe);
  });
}

Image MakeGrass(int size) {
  const std::vector<float> blades = TilingNoise(size, 64, 2, 202);
  const std::vector<float> patches = TilingNoise(size, 4, 3, 203);
  return Paint(size, 3, blades, [&](int x, int y, float n) {
    // A second noise field, read at the same pixel, lays patches over the blades, weighted 35 to
    // the blades' 65.
    const float patch = patches[static_cast<size_t>(y) * size + x];
    return Mix(Colour{0.13f, 0.33f, 0.08f}, Colour{0.38f, 0.62f, 0.18f}, 0.65f * n + 0.35f * patch);
  });
}

Image MakeBrick(int size) {
  const std::vector<float> grain = TilingNoise(size, 32, 3, 303);
  const int rows = 8, columns = 4;
  // For size 256, rows are 32 pixels high, bricks 64 wide and mortar 4 pixels; the mortar is never
  // thinner than one pixel.
  const int rowHeight = size / rows, brickWidth = size / columns, mortar = std::max(1, size / 64);
  return Paint(size, 3, grain, [&](int x, int y, float n) {
    const int row = y / rowHeight;
    // Wrapping by size keeps the half-brick shift tiling sideways.
    const int shifted = (x + (row % 2) * brickWidth / 2) % size;  // every other row half a brick along
    // Mortar runs along the top of each row and the left side of each brick.
    const bool inMortar = y % rowHeight < mortar || shifted % brickWidth < mortar;
    if (inMortar) return Mix(Colour{0.62f, 0.60f, 0.56f}, Colour{0.75f, 0.73f, 0.70f}, n);
    // Each brick gets a tone from its row and column, one of 0, 0.2, 0.4, 0.6 or 0.8: row 1, brick
    // 2 gives (7 + 6) % 5 = 3, so 0.6.
    const float tone = static_cast<float>((row * 7 + shifted / brickWidth * 3) % 5) / 5.0f;
    return Mix(Colour{0.50f, 0.18f, 0.12f}, Colour{0.70f, 0.30f, 0.20f}, 0.5f * n + 0.5f * tone);
  });
}

Image MakeMarble(int size) {
  const std::vector<float> turbulence = TilingNoise(size, 4, 5, 404);
  return Paint(size, 3, turbulence, [&](int x, int y, float n) {
    // Veins: a sine across the diagonal, bent by the turbulence; whole periods keep it tiling.
    const float u = static_cast<float>(x + y) / static_cast<float>(size);
    const float vein = std::fabs(std::sin(2.0f * kPi * (2.0f * u + 1.5f * n)));
    // The 0.3 power pushes most values toward the pale colour, leaving thin dark veins where the
    // sine nears zero.
    return Mix(Colour{0.45f, 0.45f, 0.50f}, Colour{0.93f, 0.92f, 0.90f}, std::pow(vein, 0.3f));
  });
}

Image MakeWater(int size) {
  const std::vector<float> ripples = TilingNoise(size, 8, 4, 505);
  return Paint(size, 3, ripples, [&](int, int, float n) {
    // Cubing keeps only the highest noise values strong, picking out the crests.
    const float crest = std::pow(n, 3.0f);
    return Mix(Colour{0.05f, 0.20f, 0.40f}, Colour{0.45f, 0.70f, 0.85f}, 0.6f * n + 0.4f * crest);
  });
}

Image MakeFrostedGlass(int size) {
  const std::vector<float> frost = TilingNoise(size, 32, 4, 606);
  // Four channels so the image carries alpha; Paint leaves it at 255 until the pass below.
  Image image = Paint(size, 4, frost, [&](int, int, float n) {
    return Mix(Colour{0.78f, 0.86f, 0.92f}, Colour{0.97f, 0.98f, 1.0f}, n);
  });
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.At(x, y)[3] = ToByte(0.35f + 0.25f * frost[static_cast<size_t>(y) * size + x]);
  return image;
}

}  // namespace texgen
