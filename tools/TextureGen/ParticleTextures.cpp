// Drawing the particle images: radial falloffs shaped by noise, rings, rays and jagged polygons.
#include "tools/TextureGen/ParticleTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace texgen {
namespace {

// Short alias, since every image here uses the shared particle size.
constexpr int kSize = kParticleTextureSize;
constexpr float kPi = 3.14159265f;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Pixel centre in [-1, 1] on both axes, y down.
float Coord(int i) { return (static_cast<float>(i) + 0.5f) / kSize * 2.0f - 1.0f; }

// Fades to zero over the outermost ring so no quad shows a square edge, whatever the shape.
float EdgeFade(float x, float y) {
  const float d = std::sqrt(x * x + y * y);
  // Alpha is 1 up to radius 0.90 and 0 from 0.98 on. At size 64 the outermost pixels sit at |u| or
  // |v| of about 0.984, so the whole border comes out transparent.
  return std::clamp((0.98f - d) / 0.08f, 0.0f, 1.0f);
}

// Fills an RGBA image from `shade`, which gives (r, g, b, a) in [0, 1] for a point in [-1, 1]^2.
template <class Shade>
Image Draw(Shade shade) {
  Image image;
  image.width = image.height = kSize;
  image.channels = 4;
  image.pixels.assign(static_cast<size_t>(kSize) * kSize * 4, 0);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float rgba[4] = {0, 0, 0, 0};
      const float u = Coord(x), v = Coord(y);
      shade(u, v, rgba);
      uint8_t* p = image.At(x, y);
      for (int c = 0; c < 3; ++c) p[c] = ToByte(rgba[c]);
      // Only alpha is faded; colour is kept so blended edges keep their hue.
      p[3] = ToByte(rgba[3] * EdgeFade(u, v));
    }
  }
  return image;
}

float NoiseAt(const std::vector<float>& noise, float u, float v) {
  // Maps [-1, 1] to a pixel column. The clamp keeps u = 1 on the last column instead of one past
  // it.
  const int x = std::clamp(static_cast<int>((u * 0.5f + 0.5f) * kSize), 0, kSize - 1);
  const int y = std::clamp(static_cast<int>((v * 0.5f + 0.5f) * kSize), 0, kSize - 1);
  return noise[static_cast<size_t>(y) * kSize + x];
}

// A soft puff: a radial falloff broken up by noise, grey level `grey` tinted by `tint`.
Image Puff(uint32_t seed, float lumpiness, const float tint[3]) {
  const std::vector<float> noise = TilingNoise(kSize, 4, 4, seed);
  return Draw([&](float u, float v, float* out) {
    const float n = NoiseAt(noise, u, v);
    // Noise shifts the distance by up to half of lumpiness either way, which makes the outline
    // wobble.
    const float d = std::sqrt(u * u + v * v) + lumpiness * (n - 0.5f);
    const float body = std::clamp(1.0f - d / 0.9f, 0.0f, 1.0f);
    const float light = 0.7f + 0.3f * n;
    for (int c = 0; c < 3; ++c) out[c] = light * tint[c];
    // body falls linearly from 1 at the centre to 0 at distance 0.9. Smoothstep then softens both
    // ends of that ramp.
    out[3] = body * body * (3.0f - 2.0f * body);
  });
}

}  // namespace

Image MakeFlash() {
  return Draw([](float u, float v, float* out) {
    const float d = std::sqrt(u * u + v * v);
    // A broad quadratic glow plus a tight Gaussian core. At the centre both are 1 and alpha
    // saturates. At d = 0.5 the glow gives 0.25 and the core almost nothing.
    const float glow = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 2.0f);
    const float core = std::exp(-d * d / 0.03f);
    out[0] = 1.0f;
    out[1] = 0.85f + 0.15f * core;
    out[2] = 0.55f + 0.45f * core;
    out[3] = std::min(1.0f, glow + core);
  });
}

Image MakeSmoke() {
  const float grey[3] = {0.8f, 0.8f, 0.8f};
  return Puff(71, 0.5f, grey);
}

Image MakeSpark() {
  return Draw([](float u, float v, float* out) {
    const float d2 = u * u + v * v;
    const float core = std::exp(-d2 / 0.01f);
    // Each ray is a Gaussian thin across one axis (0.002) and long along the other (0.25), giving
    // one vertical and one horizontal streak.
    const float rays =
        std::exp(-u * u / 0.002f) * std::exp(-v * v / 0.25f) + std::exp(-v * v / 0.002f) * std::exp(-u * u / 0.25f);
    const float halo = std::exp(-d2 / 0.08f) * 0.5f;
    out[0] = 1.0f;
    out[1] = 0.9f;
    out[2] = 0.6f + 0.4f * core;
    out[3] = std::min(1.0f, core + rays + halo);
  });
}

Image MakeShockwave() {
  const std::vector<float> noise = TilingNoise(kSize, 8, 2, 83);
  return Draw([&](float u, float v, float* out) {
    const float d = std::sqrt(u * u + v * v);
    const float ring = std::exp(-std::pow((d - 0.72f) / 0.09f, 2.0f));
    // A faint fill rising from 0 at the centre to 0.15 just inside the ring, and zero outside it.
    const float inner = 0.15f * std::clamp(d / 0.72f, 0.0f, 1.0f) * (d < 0.72f ? 1.0f : 0.0f);
    out[0] = out[1] = out[2] = 1.0f;
    // Noise varies opacity between 75 and 100 percent; sums above 1 are clamped by ToByte.
    out[3] = (ring + inner) * (0.75f + 0.25f * NoiseAt(noise, u, v));
  });
}

Image MakeDust() {
  const float beige[3] = {0.95f, 0.86f, 0.7f};
  return Puff(97, 0.8f, beige);
}

Image MakeShrapnel(int shape) {
  // A polygon of 7 or 9 corners at jittered radii, lit from the upper left.
  const int corners = shape == 1 ? 7 : 9;
  std::vector<float> radius(corners);
  // Seeded per shape, so each shape gets its own repeatable radii.
  uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(shape + 1);
  for (float& r : radius) {
    state = state * 1664525u + 1013904223u;
    // A multiply-add step advances the state, and its top 24 bits become a fraction in [0, 1).
    // Radii therefore fall in [0.35, 0.8), inside the 0.90 radius where EdgeFade begins.
    r = 0.35f + 0.45f * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
  return Draw([&](float u, float v, float* out) {
    // atan2 gives [-pi, pi]; adding pi makes slot run from 0 to corners. The modulo below folds
    // slot == corners back to corner 0.
    const float angle = std::atan2(v, u) + kPi;  // 0 .. 2 pi
    const float slot = angle / (2.0f * kPi) * corners;
    const int a = static_cast<int>(slot) % corners, b = (a + 1) % corners;
    const float t = slot - std::floor(slot);
    const float edge = radius[a] + (radius[b] - radius[a]) * t;
    const float d = std::sqrt(u * u + v * v);
    const float inside = std::clamp((edge - d) / 0.04f, 0.0f, 1.0f);
    // Brighter toward negative u and v, which is the upper left with y down. A rim within 0.08 of
    // the edge brightens by up to 0.2 more.
    const float lit = 0.45f + 0.3f * std::clamp(-(u + v) * 0.7f, -1.0f, 1.0f) +
                      0.2f * std::clamp(1.0f - (edge - d) / 0.08f, 0.0f, 1.0f);
    out[0] = lit * 0.95f;
    out[1] = lit * 0.93f;
    out[2] = lit;
    out[3] = inside;
  });
}

Image MakeBlink() {
  return Draw([](float u, float v, float* out) {
    const float d2 = u * u + v * v;
    // Each arm's half width is 0.08 at the centre and narrows linearly to 0 at 0.95 along the arm.
    // The 1e-4 keeps the division finite where that width reaches 0.
    const float au = std::abs(u), av = std::abs(v);
    // Thin diamond arms along both axes, tapering to their tips.
    const float arms =
        std::max(std::clamp(1.0f - av / (0.08f * std::max(0.0f, 1.0f - au / 0.95f) + 1e-4f), 0.0f, 1.0f),
                 std::clamp(1.0f - au / (0.08f * std::max(0.0f, 1.0f - av / 0.95f) + 1e-4f), 0.0f, 1.0f));
    const float halo = 0.6f * std::exp(-d2 / 0.05f);
    out[0] = out[1] = 1.0f;
    out[2] = 0.9f;
    out[3] = std::min(1.0f, arms + halo);
  });
}

const std::vector<TextureFile>& ParticleTextures() {
  // Built once on first call. Captureless lambdas bind the shrapnel shape, because each entry
  // holds a function pointer taking no arguments.
  static const std::vector<TextureFile> files = {
      {"FlashPT01.png", &MakeFlash},
      {"SmokePT01.png", &MakeSmoke},
      {"SparkPT01.png", &MakeSpark},
      {"ShockwavePT01.png", &MakeShockwave},
      {"DustPT01.png", &MakeDust},
      {"ShrapnelPT01.png", [] { return MakeShrapnel(1); }},
      {"ShrapnelPT02.png", [] { return MakeShrapnel(2); }},
      {"BlinkPT01.png", &MakeBlink},
  };
  return files;
}

}  // namespace texgen
