// Drawing the models' textures from tiling noise and simple patterns.
#include "tools/TextureGen/ModelTextures.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

// Clamps to [0, 1] and rounds to the nearest of 256 levels, so 0.5 gives 128. Values pushed past 1
// by a tint multiplier saturate at 255.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Image Rgb(int size) {
  Image image;
  image.width = image.height = size;
  image.channels = 3;
  image.pixels.assign(static_cast<size_t>(size) * size * 3, 0);
  return image;
}

void Set(Image& image, int x, int y, float r, float g, float b) {
  uint8_t* p = image.At(x, y);
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
}

// Fills an image pixel by pixel from `colour(x, y, i)` returning r, g, b through its arguments.
template <class Colour>
Image Draw(int size, Colour colour) {
  Image image = Rgb(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0;
      // Also passes the row-major index y * size + x. Callers can then read the size x size float
      // fields from TilingNoise and the height builders directly.
      colour(x, y, static_cast<size_t>(y) * size + x, r, g, b);
      Set(image, x, y, r, g, b);
    }
  return image;
}

// Crate layout: a frame 1/8 of the side wide around four boards, gaps between the boards.
struct CratePixel {
  bool frame;
  bool gap;
  bool nail;
};

// Classifies one pixel of the crate layout. MakeCrate, CrateHeight and MakeCrateSpecular all use
// it, so colour, relief and specular line up. At size 256 the frame is 32 pixels wide and each
// board is (256 - 64) / 4 = 48 rows. The gap rows are those where (y - 32) % 48 is 0 or 1, so rows
// 32, 33, 80, 81 and so on.
CratePixel CrateAt(int x, int y, int size) {
  const int frame = size / 8;
  const bool inFrame = x < frame || y < frame || x >= size - frame || y >= size - frame;
  const int board = (size - 2 * frame) / 4;
  // max(1, ...) keeps the modulus nonzero for tiny sizes where board would be 0.
  const int along = (y - frame) % std::max(1, board);
  const bool gap = !inFrame && (along < 2);
  // Nails near the frame's corners.
  const int cx = x < size / 2 ? frame / 2 : size - frame / 2, cy = y < size / 2 ? frame / 2 : size - frame / 2;
  // cx and cy pick the centre of the nearest corner, frame / 2 in from each side. The strict test
  // gives nails of radius frame / 5. At size 256 these are the pixels closer than 6 to (16, 16),
  // (240, 16), (16, 240) or (240, 240).
  const bool nail = (x - cx) * (x - cx) + (y - cy) * (y - cy) < (frame / 5) * (frame / 5);
  return {inFrame, gap, nail};
}

std::vector<float> CrateHeight(int size) {
  std::vector<float> grain = TilingNoise(size, 32, 2, 71);
  std::vector<float> height(grain.size());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const size_t i = static_cast<size_t>(y) * size + x;
      const CratePixel p = CrateAt(x, y, size);
      // Gaps sink to 0, the frame sits at 0.8 and boards at 0.5. Grain adds up to 0.08 and nail
      // heads a further 0.2, so frame edges and gaps give the steepest slopes in the normal map.
      height[i] = p.gap ? 0.0f : (p.frame ? 0.8f : 0.5f) + 0.08f * grain[i] + (p.nail ? 0.2f : 0.0f);
    }
  return height;
}

// Wood grain: noise stretched along the boards (x) by sampling a squashed lattice.
float Grain(const std::vector<float>& noise, int size, int x, int y) {
  // The column index x / 8 changes only every 8 pixels, so the noise varies 8 times faster down y
  // than along x. This reads as streaks along x.
  return noise[static_cast<size_t>(y) * size + (x / 8) % size];
}

std::vector<float> PotatoSpots(int size) {
  std::vector<float> broad = TilingNoise(size, 8, 2, 91);
  // Only noise above 0.68 becomes a spot: 0.68 gives 0, 0.75 gives 0.56, and 0.805 or more gives
  // 1.
  for (float& v : broad) v = std::clamp((v - 0.68f) * 8.0f, 0.0f, 1.0f);  // sparse dark eyes
  return broad;
}

std::vector<float> PotatoHeight(int size) {
  std::vector<float> lumps = TilingNoise(size, 4, 4, 93);
  std::vector<float> spots = PotatoSpots(size);
  // Subtracting the spot weight sinks the eyes. Heights may drop below 0, which is harmless
  // because the normal map uses only differences.
  for (size_t i = 0; i < lumps.size(); ++i) lumps[i] = 0.7f * lumps[i] - 0.3f * spots[i];
  return lumps;
}

std::vector<float> WeaveHeight(int size) {
  std::vector<float> height(static_cast<size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Threads over and under in a 4-pixel weave; seams every quarter of the side.
      const bool over = ((x / 4) + (y / 4)) % 2 == 0;
      // size / 4 is a divisor, so size must be at least 4. At 256, two-pixel seams fall on every
      // 64th row and column.
      const bool seam = x % (size / 4) < 2 || y % (size / 4) < 2;
      height[static_cast<size_t>(y) * size + x] = seam ? 0.0f : (over ? 0.6f : 0.4f);
    }
  return height;
}

}  // namespace

Image NormalMapFromHeight(const std::vector<float>& height, int size, float strength) {
  // Adding size before the modulus wraps the neighbours at -1 and size to the opposite edge, so
  // the normal map tiles like its height field.
  auto h = [&](int x, int y) { return height[static_cast<size_t>((y + size) % size) * size + (x + size) % size]; };
  return Draw(size, [&](int x, int y, size_t, float& r, float& g, float& b) {
    const float dx = (h(x + 1, y) - h(x - 1, y)) * strength;
    const float dy = (h(x, y + 1) - h(x, y - 1)) * strength;
    // Normalises (-dx, -dy, 1). A flat area gives (0, 0, 1), which encodes as bytes 128, 128, 255.
    // A rise of 0.1 across the neighbours with strength 3 gives dx = 0.3, length about 1.044 and
    // red about 0.356.
    const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
    r = -dx / length * 0.5f + 0.5f;
    g = -dy / length * 0.5f + 0.5f;
    b = 1.0f / length * 0.5f + 0.5f;
  });
}

Image MakeCrate(int size) {
  std::vector<float> grain = TilingNoise(size, 16, 3, 73);
  return Draw(size, [&](int x, int y, size_t, float& r, float& g, float& b) {
    const CratePixel p = CrateAt(x, y, size);
    const float wood = (p.frame ? 0.45f : 0.6f) + 0.25f * Grain(grain, size, x, y);
    const float shade = p.gap ? 0.25f : 1.0f;
    r = wood * shade;
    g = wood * 0.72f * shade;
    b = wood * 0.42f * shade;
    // Nail heads override the wood with flat grey, matching their raised height and their 0.8
    // specular.
    if (p.nail) r = g = b = 0.35f;
  });
}

Image MakeCrateNormal(int size) { return NormalMapFromHeight(CrateHeight(size), size, 3.0f); }

Image MakeCrateSpecular(int size) {
  return Draw(size, [&](int x, int y, size_t, float& r, float& g, float& b) {
    r = g = b = CrateAt(x, y, size).nail ? 0.8f : 0.1f;
  });
}

Image MakeConcrete(int size) {
  std::vector<float> noise = TilingNoise(size, 8, 5, 81);
  return Draw(size, [&](int, int, size_t i, float& r, float& g, float& b) {
    // Blue is 3 percent below red and green, giving a slightly warm grey between 0.45 and 0.75.
    r = g = 0.45f + 0.3f * noise[i];
    b = r * 0.97f;
  });
}

// The relief uses its own finer noise (32 cells, seed 83), independent of the colour's noise (8
// cells, seed 81).
Image MakeConcreteNormal(int size) { return NormalMapFromHeight(TilingNoise(size, 32, 3, 83), size, 2.0f); }

Image MakeMetal(int size) {
  // Uses the same cells, octaves and seed as MakeMetalSpecular, so the shine streaks sit on the
  // colour streaks.
  std::vector<float> streaks = TilingNoise(size, 64, 2, 61);
  return Draw(size, [&](int x, int y, size_t, float& r, float& g, float& b) {
    r = g = 0.62f + 0.12f * Grain(streaks, size, x, y);
    b = r * 1.03f;
  });
}

Image MakeMetalSpecular(int size) {
  std::vector<float> streaks = TilingNoise(size, 64, 2, 61);
  return Draw(size, [&](int x, int y, size_t, float& r, float& g, float& b) {
    r = g = b = 0.55f + 0.35f * Grain(streaks, size, x, y);
  });
}

Image MakePotato(int size) {
  std::vector<float> skin = TilingNoise(size, 16, 4, 95);
  std::vector<float> spots = PotatoSpots(size);
  return Draw(size, [&](int, int, size_t i, float& r, float& g, float& b) {
    const float tone = (0.55f + 0.25f * skin[i]) * (1.0f - 0.6f * spots[i]);
    r = tone;
    g = tone * 0.75f;
    b = tone * 0.45f;
  });
}

Image MakePotatoNormal(int size) { return NormalMapFromHeight(PotatoHeight(size), size, 4.0f); }

Image MakeSuit(int size) {
  std::vector<float> height = WeaveHeight(size);
  return Draw(size, [&](int, int, size_t i, float& r, float& g, float& b) {
    // Weave heights of 0 to 0.6 map to tones 0.7 to 0.82, so seams read darker.
    const float v = 0.7f + 0.2f * height[i];
    r = g = v;
    b = v * 1.05f;
  });
}

Image MakeSuitNormal(int size) { return NormalMapFromHeight(WeaveHeight(size), size, 1.5f); }

Image MakeGlowPanel(int size, float r, float g, float b, int period) {
  const float kTwoPi = 6.2831853f;
  return Draw(size, [&](int, int y, size_t, float& outR, float& outG, float& outB) {
    // A cosine over each period ranging from 1.0 down to 0.6. With period 4, rows 0, 1, 2, 3 get
    // 1.0, 0.8, 0.6, 0.8. period must be nonzero.
    const float band = 0.8f + 0.2f * std::cos(kTwoPi * static_cast<float>(y % period) / static_cast<float>(period));
    outR = r * band;
    outG = g * band;
    outB = b * band;
  });
}

}  // namespace texgen
