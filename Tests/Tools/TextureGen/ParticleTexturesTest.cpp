// The particle images: one size, transparent borders, the shape each name promises, and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/TextureGen/ParticleTextures.h"

namespace {

using texgen::Image;

int Alpha(const Image& image, int x, int y) { return image.At(x, y)[3]; }

int MaxAlpha(const Image& image) {
  int most = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) most = std::max(most, Alpha(image, x, y));
  return most;
}

// Every image is RGBA of the one size (the texture arrays refuse mixed sizes), fades to nothing
// along its whole border (a quad never shows its square edge) and has a clearly visible body.
TEST(ParticleTexturesTest, EveryImageIsOneSizeWithATransparentBorder) {
  ASSERT_EQ(texgen::ParticleTextures().size(), 8u);
  for (const texgen::TextureFile& file : texgen::ParticleTextures()) {
    SCOPED_TRACE(file.name);
    const Image image = file.make();
    ASSERT_EQ(image.width, texgen::kParticleTextureSize);
    ASSERT_EQ(image.height, texgen::kParticleTextureSize);
    ASSERT_EQ(image.channels, 4);
    int border = 0;
    for (int i = 0; i < image.width; ++i) {
      border = std::max({border, Alpha(image, i, 0), Alpha(image, i, image.height - 1), Alpha(image, 0, i),
                         Alpha(image, image.width - 1, i)});
    }
    EXPECT_EQ(border, 0);
    EXPECT_GT(MaxAlpha(image), 200);
  }
}

// What the names promise: a glow brightest at its centre, a ring empty inside, opaque chips of
// two different shapes, a star whose arms reach further than its diagonals.
TEST(ParticleTexturesTest, ShapesMatchTheirNames) {
  const int mid = texgen::kParticleTextureSize / 2;
  const Image flash = texgen::MakeFlash();
  EXPECT_EQ(Alpha(flash, mid, mid), MaxAlpha(flash));
  EXPECT_GT(Alpha(flash, mid, mid), Alpha(flash, mid + 16, mid));

  const Image ring = texgen::MakeShockwave();
  EXPECT_LT(Alpha(ring, mid, mid), 64);
  int ringMost = 0;
  for (int x = mid; x < texgen::kParticleTextureSize; ++x) ringMost = std::max(ringMost, Alpha(ring, x, mid));
  EXPECT_GT(ringMost, 180);

  const Image a = texgen::MakeShrapnel(1), b = texgen::MakeShrapnel(2);
  EXPECT_EQ(Alpha(a, mid, mid), 255);
  EXPECT_EQ(Alpha(b, mid, mid), 255);
  EXPECT_NE(a.pixels, b.pixels);

  const Image star = texgen::MakeBlink();
  EXPECT_GT(Alpha(star, mid, mid - 10), Alpha(star, mid - 7, mid - 7) + 100);  // the same distance out

  const Image smoke = texgen::MakeSmoke(), dust = texgen::MakeDust();
  EXPECT_GT(Alpha(smoke, mid, mid), 128);
  EXPECT_GT(dust.At(mid, mid)[0], dust.At(mid, mid)[2]);  // beige: more red than blue
}

// The build writes every particle image into the game's working folder.
TEST(ParticleTexturesTest, TheBuildWroteEveryParticleImageIntoTheGameFolder) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const texgen::TextureFile& file : texgen::ParticleTextures()) {
    const std::filesystem::path path = std::filesystem::path(source) / "Game/Assets/Textures" / file.name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace
