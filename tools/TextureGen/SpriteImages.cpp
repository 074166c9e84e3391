// Drawing the HUD and menu images: shapes covered with supersampled edges, coloured and written as RGBA.
#include "tools/TextureGen/SpriteImages.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace texgen {
namespace {

constexpr int kSubsamples = 4;  // per axis: 16 samples a pixel smooth the shapes' edges
constexpr float kPi = 3.14159265f;

struct Colour {
  float r, g, b, a;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Fills an RGBA image: `paint` gives the colour at (u, v) in [0, 1] with v down, alpha 0 outside
// the shape; the samples of one pixel are averaged (colour weighted by alpha).
Image Paint(int width, int height, const std::function<Colour(float u, float v)>& paint) {
  Image image;
  image.width = width;
  image.height = height;
  image.channels = 4;
  image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
          const Colour c = paint((x + (sx + 0.5f) / kSubsamples) / width, (y + (sy + 0.5f) / kSubsamples) / height);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      uint8_t* p = image.At(x, y);
      const float n = kSubsamples * kSubsamples;
      p[0] = Byte(a > 0 ? r / a : 0);
      p[1] = Byte(a > 0 ? g / a : 0);
      p[2] = Byte(a > 0 ? b / a : 0);
      p[3] = Byte(a / n);
    }
  }
  return image;
}

bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
  const float du = (u - cu) / ru, dv = (v - cv) / rv;
  return du * du + dv * dv <= 1.0f;
}

// Inside a rectangle of half sizes (hu, hv) around (cu, cv) with corners rounded by `radius`.
bool InRoundedRect(float u, float v, float cu, float cv, float hu, float hv, float radius) {
  const float du = std::max(std::fabs(u - cu) - (hu - radius), 0.0f);
  const float dv = std::max(std::fabs(v - cv) - (hv - radius), 0.0f);
  return du * du + dv * dv <= radius * radius;
}

// Inside the triangle (a, b, c), either winding.
bool InTriangle(float u, float v, float au, float av, float bu, float bv, float cu, float cv) {
  const auto side = [&](float pu, float pv, float qu, float qv) { return (qu - pu) * (v - pv) - (qv - pv) * (u - pu); };
  const float d1 = side(au, av, bu, bv), d2 = side(bu, bv, cu, cv), d3 = side(cu, cv, au, av);
  return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

// The potato's colour at (u, v) inside the oval around (cu, cv): speckles and a highlight.
Colour PotatoSkin(float u, float v, float cu, float cv, float ru, float rv) {
  const float du = (u - cu) / ru, dv = (v - cv) / rv;
  const float light = 0.75f + 0.25f * std::clamp(-(du + dv) * 0.7f, -1.0f, 1.0f);
  const float speck = std::sin(u * 97.0f) * std::sin(v * 83.0f) > 0.93f ? 0.6f : 1.0f;
  return {0.62f * light * speck, 0.42f * light * speck, 0.20f * light * speck, 1.0f};
}

// A badge: a disc of `disc` colour with a white rim, and a white emblem where `emblem` holds.
Colour Badge(float u, float v, Colour disc, const std::function<bool(float, float)>& emblem) {
  if (!InEllipse(u, v, 0.5f, 0.5f, 0.47f, 0.47f)) return {0, 0, 0, 0};
  if (!InEllipse(u, v, 0.5f, 0.5f, 0.41f, 0.41f)) return {1, 1, 1, 1};
  if (emblem(u, v)) return {1, 1, 1, 1};
  const float shade = 0.8f + 0.2f * (1.0f - v);
  return {disc.r * shade, disc.g * shade, disc.b * shade, 1.0f};
}

}  // namespace

Image MakeHudPanel(int width, int height) {
  const float aspect = static_cast<float>(width) / height;
  return Paint(width, height, [aspect](float u, float v) -> Colour {
    // Work in units of the height so the corners stay round.
    const float x = u * aspect, y = v;
    if (!InRoundedRect(x, y, aspect * 0.5f, 0.5f, aspect * 0.5f, 0.5f, 0.2f)) return {0, 0, 0, 0};
    if (!InRoundedRect(x, y, aspect * 0.5f, 0.5f, aspect * 0.5f - 0.03f, 0.47f, 0.17f))
      return {0.85f, 0.9f, 1.0f, 0.9f};
    // Dark enough that pale text over it reads against a sunlit arena.
    return {0.05f, 0.07f, 0.12f, 0.72f + 0.13f * v};
  });
}

Image MakePotatoIcon(int size) {
  return Paint(size, size, [](float u, float v) -> Colour {
    // A lumpy oval: the radius wobbles with the angle.
    const float angle = std::atan2(v - 0.5f, u - 0.5f);
    const float wobble = 1.0f + 0.04f * std::sin(angle * 3.0f) + 0.03f * std::sin(angle * 5.0f + 1.0f);
    if (!InEllipse(u, v, 0.5f, 0.5f, 0.44f * wobble, 0.32f * wobble)) return {0, 0, 0, 0};
    return PotatoSkin(u, v, 0.5f, 0.5f, 0.44f, 0.32f);
  });
}

Image MakeSpeedIcon(int size) {
  return Paint(size, size, [](float u, float v) {
    return Badge(u, v, {0.95f, 0.7f, 0.05f, 1}, [](float x, float y) {
      const auto chevron = [&](float tip) {
        return InTriangle(x, y, tip - 0.18f, 0.28f, tip, 0.5f, tip - 0.18f, 0.72f) &&
               !InTriangle(x, y, tip - 0.28f, 0.28f, tip - 0.1f, 0.5f, tip - 0.28f, 0.72f);
      };
      return chevron(0.58f) || chevron(0.78f);
    });
  });
}

Image MakeShieldIcon(int size) {
  return Paint(size, size, [](float u, float v) {
    return Badge(u, v, {0.15f, 0.45f, 0.95f, 1}, [](float x, float y) {
      // A crest: a square top over a point, hollowed to a rim.
      const auto crest = [&](float inset) {
        const bool top = x >= 0.3f + inset && x <= 0.7f - inset && y >= 0.25f + inset && y <= 0.5f;
        return top || InTriangle(x, y, 0.3f + inset, 0.5f, 0.7f - inset, 0.5f, 0.5f, 0.78f - inset * 1.6f);
      };
      return crest(0.0f) && !crest(0.06f);
    });
  });
}

Image MakeMissileIcon(int size) {
  return Paint(size, size, [](float u, float v) {
    return Badge(u, v, {0.85f, 0.15f, 0.12f, 1}, [](float x, float y) {
      // A rocket flying up and right: body, nose and two fins, in a frame turned by 45 degrees.
      const float c = std::cos(kPi / 4), s = std::sin(kPi / 4);
      const float along = (x - 0.5f) * c - (y - 0.5f) * s, across = (x - 0.5f) * s + (y - 0.5f) * c;
      const bool body = std::fabs(across) < 0.07f && along > -0.22f && along < 0.12f;
      const bool nose = InTriangle(along, across, 0.12f, -0.07f, 0.12f, 0.07f, 0.26f, 0.0f);
      const bool fins = InTriangle(along, across, -0.22f, -0.16f, -0.22f, 0.16f, -0.06f, 0.0f);
      return body || nose || fins;
    });
  });
}

Image MakeTitleLogo(int width, int height) {
  const float aspect = static_cast<float>(width) / height;
  return Paint(width, height, [aspect](float u, float v) -> Colour {
    const float x = u * aspect;
    const float cx = aspect * 0.5f;
    // The potato in the middle, over the flame.
    if (InEllipse(x, v, cx, 0.6f, 0.55f, 0.3f)) return PotatoSkin(x, v, cx, 0.6f, 0.55f, 0.3f);
    // Flame tongues rising from the potato: a wavy upper edge, taller near the middle.
    const float reach = 0.85f - 0.6f * std::min(std::fabs(x - cx) / (aspect * 0.45f), 1.0f);
    const float edge = 0.95f - reach * (0.75f + 0.25f * std::sin(x * 9.0f));
    if (v < edge || v > 0.95f || std::fabs(x - cx) > aspect * 0.45f) return {0, 0, 0, 0};
    const float heat = std::clamp((v - edge) / std::max(0.95f - edge, 0.01f), 0.0f, 1.0f);
    return {1.0f, 0.85f - 0.65f * heat, 0.15f * (1.0f - heat), 0.5f + 0.5f * heat};
  });
}

Image MakeMenuHighlight(int width, int height) {
  return Paint(width, height, [](float u, float v) -> Colour {
    const float across = 1.0f - std::pow(std::fabs(v - 0.5f) * 2.0f, 3.0f);
    const float along = std::min(1.0f, std::min(u, 1.0f - u) * 8.0f);
    return {1.0f, 1.0f, 1.0f, std::clamp(across * along, 0.0f, 1.0f) * 0.8f};
  });
}

Image MakeMenuClouds(int size) {
  const std::vector<float> noise = TilingNoise(size, 4, 5, 71);
  Image image;
  image.width = image.height = size;
  image.channels = 3;
  image.pixels.resize(static_cast<size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float cloud = std::clamp((noise[static_cast<size_t>(y) * size + x] - 0.4f) * 2.5f, 0.0f, 1.0f);
      uint8_t* p = image.At(x, y);
      p[0] = Byte(0.25f + 0.7f * cloud);
      p[1] = Byte(0.45f + 0.5f * cloud);
      p[2] = Byte(0.8f + 0.2f * cloud);
    }
  }
  return image;
}

const std::vector<TextureFile>& GameSprites() {
  static const std::vector<TextureFile> files = {
      {"HudPanel.png", [] { return MakeHudPanel(256, 128); }},
      {"PotatoIcon.png", [] { return MakePotatoIcon(64); }},
      {"PowerUpSpeed.png", [] { return MakeSpeedIcon(64); }},
      {"PowerUpShield.png", [] { return MakeShieldIcon(64); }},
      {"PowerUpMissile.png", [] { return MakeMissileIcon(64); }},
      {"TitleLogo.png", [] { return MakeTitleLogo(512, 256); }},
      {"MenuHighlight.png", [] { return MakeMenuHighlight(256, 32); }},
      {"MenuClouds.png", [] { return MakeMenuClouds(256); }},
  };
  return files;
}

}  // namespace texgen
