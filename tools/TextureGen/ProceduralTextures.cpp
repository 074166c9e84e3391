// Drawing the procedural textures and writing them with stb_image_write.
#include "tools/TextureGen/ProceduralTextures.h"

#include "tools/TextureGen/DdsWriter.h"
#include "tools/TextureGen/MaterialTextures.h"
#include "tools/TextureGen/ModelTextures.h"
#include "tools/TextureGen/TiffEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace texgen {
namespace {

// Side used by most entries in GameTextures; the glow panels and the noise image use their own
// sizes.
constexpr int kTextureSize = 256;
// Quality passed to stbi_write_jpg, on its 1 to 100 scale.
constexpr int kJpegQuality = 90;
// Glow panels are flat colour: a small image is enough, and TIFF is stored uncompressed.
constexpr int kGlowSize = 64;
// Small: the ambient-occlusion pass tiles it over the screen one texel per pixel.
constexpr int kNoiseSize = 64;

// A small integer hash: repeatable "random" values without global generator state.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  // Xor-shifts and a multiply fold the high bits into the low ones. Unit reads only the low 24
  // bits, so it still depends on all three inputs.
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Divides the low 24 bits by 0xFFFFFF, giving [0, 1] with both ends reachable.
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF); }

// Smoothstep: 0, 0.5 and 1 map to themselves and the slope is zero at both ends, so the noise has
// no creases along cell edges.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The asphalt's height field: broad undulation, fine grain and raised pebbles.
std::vector<float> AsphaltHeight(int size) {
  std::vector<float> broad = TilingNoise(size, 4, 4, 11);
  std::vector<float> grain = TilingNoise(size, 64, 2, 23);
  std::vector<float> height(broad.size());
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      size_t i = static_cast<size_t>(y) * size + x;
      // Pebbles are 3 x 3 pixel blocks whose hash passes 0.93, roughly 7 percent of blocks. Each
      // raises the height by 0.35.
      float pebble = Unit(Hash(x / 3, y / 3, 37)) > 0.93f ? 0.35f : 0.0f;
      // Heights span about 0 to 1.15.
      height[i] = 0.3f * broad[i] + 0.5f * grain[i] + pebble;
    }
  }
  return height;
}

Image Blank(int size, int channels) {
  Image image;
  image.width = image.height = size;
  image.channels = channels;
  image.pixels.assign(static_cast<size_t>(size) * size * channels, 0);
  return image;
}

// Writes three channels through Byte, so the image must have at least 3 channels.
void SetGrey(Image& image, int x, int y, float r, float g, float b) {
  uint8_t* p = image.At(x, y);
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
}

}  // namespace

std::vector<float> TilingNoise(int size, int baseCells, int octaves, uint32_t seed) {
  // Sums the octaves into the field and then divides by the total weight, keeping a weighted
  // average in [0, 1]. octaves must be at least 1 so the total is nonzero.
  std::vector<float> field(static_cast<size_t>(size) * size, 0.0f);
  float amplitude = 1.0f, total = 0.0f;
  // Each octave doubles the lattice cells and halves the weight. baseCells 4 with 2 octaves uses 4
  // then 8 cells, weights 1 and 0.5, total 1.5.
  for (int octave = 0, cells = baseCells; octave < octaves; ++octave, cells *= 2) {
    const float cellSize = static_cast<float>(size) / static_cast<float>(cells);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        float fx = x / cellSize, fy = y / cellSize;
        // x0 runs from 0 to cells - 1, so x0 + 1 can equal cells. The wrap below maps that back to
        // lattice column 0, which makes the field tile.
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        float tx = Smooth(fx - x0), ty = Smooth(fy - y0);
        // Lattice indices wrap at `cells`, so the field repeats every `size` pixels.
        auto corner = [&](int cx, int cy) {
          // Hashing with seed + octave gives each octave a different lattice.
          return Unit(Hash(static_cast<uint32_t>(cx % cells), static_cast<uint32_t>(cy % cells), seed + octave));
        };
        float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * tx;
        float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * tx;
        // Bilinear blend of the four corner values using the smoothed weights.
        field[static_cast<size_t>(y) * size + x] += amplitude * (top + (bottom - top) * ty);
      }
    }
    total += amplitude;
    amplitude *= 0.5f;
  }
  for (float& v : field) v /= total;
  return field;
}

Image MakeAsphalt(int size) {
  Image image = Blank(size, 3);
  std::vector<float> height = AsphaltHeight(size);
  std::vector<float> stains = TilingNoise(size, 2, 3, 5);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      size_t i = static_cast<size_t>(y) * size + x;
      // Example: height 0.5 and stain 0.5 give 0.205, which is byte 52. Stains darken by at most
      // 0.05.
      float grey = 0.12f + 0.22f * height[i] - 0.05f * stains[i];
      SetGrey(image, x, y, grey, grey, grey * 1.04f);  // a slightly cool grey
    }
  }
  return image;
}

Image MakeAsphaltNormal(int size) { return NormalMapFromHeight(AsphaltHeight(size), size, 2.0f); }

Image MakeAsphaltSpecular(int size) {
  Image image = Blank(size, 3);
  std::vector<float> height = AsphaltHeight(size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float h = height[static_cast<size_t>(y) * size + x];
      // Example: h = 0.4 gives 0.12, while any h above 0.6 jumps to a flat 0.6.
      float s = h > 0.6f ? 0.6f : 0.08f + 0.1f * h;  // pebbles glint, the binder stays dull
      SetGrey(image, x, y, s, s, s);
    }
  }
  return image;
}

Image MakeChecker(int size, int squares) {
  Image image = Blank(size, 3);
  // 256 / 8 gives 32-pixel squares. max keeps square at 1 when squares exceeds size, so the
  // division below never divides by zero.
  const int square = std::max(1, size / squares);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float v = ((x / square + y / square) % 2 == 0) ? 0.8f : 0.3f;
      SetGrey(image, x, y, v, v, v);
    }
  }
  return image;
}

Image MakeNoise(int size) {
  Image image = Blank(size, 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* p = image.At(x, y);
      // Takes the top byte of a hash seeded differently per channel (101, 102, 103), so each
      // channel gets its own values.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(Hash(x, y, 101 + c) >> 24);
    }
  }
  return image;
}

const std::vector<TextureFile>& GameTextures() {
  // Built once on first call. Captureless lambdas supply the size arguments, because each entry is
  // a plain function pointer taking none.
  static const std::vector<TextureFile> files = {
      {"Asphalt.jpg", [] { return MakeAsphalt(kTextureSize); }},
      {"AsphaltNormal.png", [] { return MakeAsphaltNormal(kTextureSize); }},
      {"AsphaltSpecular.png", [] { return MakeAsphaltSpecular(kTextureSize); }},
      {"Checker.png", [] { return MakeChecker(kTextureSize, 8); }},
      {"Crate.png", [] { return MakeCrate(kTextureSize); }},
      {"CrateNormal.png", [] { return MakeCrateNormal(kTextureSize); }},
      {"CrateSpecular.png", [] { return MakeCrateSpecular(kTextureSize); }},
      {"Concrete.jpg", [] { return MakeConcrete(kTextureSize); }},
      {"ConcreteNormal.png", [] { return MakeConcreteNormal(kTextureSize); }},
      {"Metal.png", [] { return MakeMetal(kTextureSize); }},
      {"MetalSpecular.png", [] { return MakeMetalSpecular(kTextureSize); }},
      {"Potato.jpg", [] { return MakePotato(kTextureSize); }},
      {"PotatoNormal.png", [] { return MakePotatoNormal(kTextureSize); }},
      {"TamselSuit.png", [] { return MakeSuit(kTextureSize); }},
      {"TamselSuitNormal.png", [] { return MakeSuitNormal(kTextureSize); }},
      {"BeaconLamp.tif", [] { return MakeGlowPanel(kGlowSize, 1.0f, 0.9f, 0.55f, 16); }},
      {"Exhaust.tif", [] { return MakeGlowPanel(kGlowSize, 1.0f, 0.55f, 0.15f, 8); }},
      {"PowerUp.tif", [] { return MakeGlowPanel(kGlowSize, 0.3f, 1.0f, 0.95f, 16); }},
      {"TamselVisor.tif", [] { return MakeGlowPanel(kGlowSize, 0.45f, 0.8f, 1.0f, 4); }},
      {"MuffinBoxPlain.png", [] { return MakeCardboard(kTextureSize); }},
      {"grass.dds", [] { return MakeGrass(kTextureSize); }},
      {"Brick.bmp", [] { return MakeBrick(kTextureSize); }},
      {"Marble.jpg", [] { return MakeMarble(kTextureSize); }},
      {"Water.jpg", [] { return MakeWater(kTextureSize); }},
      {"FrostedGlass.png", [] { return MakeFrostedGlass(kTextureSize); }},
      {"noise.png", [] { return MakeNoise(kNoiseSize); }},
  };
  return files;
}

bool WriteImage(const std::string& folder, const std::string& name, const Image& image) {
  const std::string path = folder + "/" + name;
  // Case-sensitive suffix test; a name shorter than the extension simply fails the match.
  const auto endsWith = [&](const char* extension) {
    std::string ext = extension;
    return name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
  };
  int written = 0;
  if (endsWith(".jpg")) {
    written =
        stbi_write_jpg(path.c_str(), image.width, image.height, image.channels, image.pixels.data(), kJpegQuality);
  } else if (endsWith(".png")) {
    // The row stride is width x channels because Image rows are tightly packed.
    written = stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                             image.width * image.channels);
  } else if (endsWith(".tif")) {
    // Mapped to 1 or 0 so TIFF failures reach the shared failure message below.
    written = WriteTiff(path, image) ? 1 : 0;
  } else if (endsWith(".bmp")) {
    written = stbi_write_bmp(path.c_str(), image.width, image.height, image.channels, image.pixels.data());
  } else if (endsWith(".dds")) {
    // Returns WriteDds's result directly, which skips the shared failure message below.
    return WriteDds(path, image);
  } else {
    std::printf("TextureGen: no encoder for \"%s\"\n", name.c_str());
    return false;
  }
  // The stb writers and the TIFF branch all report failure as 0.
  if (written == 0) std::printf("TextureGen: cannot write \"%s\"\n", path.c_str());
  return written != 0;
}

}  // namespace texgen
