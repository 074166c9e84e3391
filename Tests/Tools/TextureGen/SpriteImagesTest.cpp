// The HUD and menu images: clear around their shapes, solid inside, the clouds tile, and the build writes them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/TextureGen/SpriteImages.h"

namespace {

using texgen::Image;

int Alpha(const Image& image, int x, int y) { return image.At(x, y)[3]; }

struct Badge {
  const char* name;
  Image (*make)(int);
};

void PrintTo(const Badge& badge, std::ostream* out) { *out << badge.name; }

class SpriteIconTest : public ::testing::TestWithParam<Badge> {};

// Icons are drawn over whatever the HUD shows: nothing outside the shape, nothing see-through in it.
TEST_P(SpriteIconTest, IsClearInTheCornersAndSolidInTheMiddle) {
  const Image icon = GetParam().make(64);
  ASSERT_EQ(icon.width, 64);
  ASSERT_EQ(icon.height, 64);
  ASSERT_EQ(icon.channels, 4);
  for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) EXPECT_EQ(Alpha(icon, x, y), 0) << x << "," << y;
  EXPECT_EQ(Alpha(icon, 32, 32), 255);
  // Edges are smoothed: some pixels are partly covered.
  int partly = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) partly += Alpha(icon, x, y) > 20 && Alpha(icon, x, y) < 235;
  EXPECT_GT(partly, 20);
}

INSTANTIATE_TEST_SUITE_P(Icons, SpriteIconTest,
                         ::testing::Values(Badge{"Potato", &texgen::MakePotatoIcon},
                                           Badge{"Speed", &texgen::MakeSpeedIcon},
                                           Badge{"Shield", &texgen::MakeShieldIcon},
                                           Badge{"Missile", &texgen::MakeMissileIcon}),
                         [](const ::testing::TestParamInfo<Badge>& param) { return std::string(param.param.name); });

// The power-ups differ by colour: each badge's disc is its own hue.
TEST(SpriteImagesTest, PowerUpBadgesHaveDifferentColours) {
  const Image speed = texgen::MakeSpeedIcon(64), shield = texgen::MakeShieldIcon(64),
              missile = texgen::MakeMissileIcon(64);
  // A point on the disc clear of every emblem: just inside the rim, at the bottom.
  const int x = 32, y = 53;
  EXPECT_GT(speed.At(x, y)[0], speed.At(x, y)[2] + 100);      // yellow: red and green over blue
  EXPECT_GT(shield.At(x, y)[2], shield.At(x, y)[0] + 100);    // blue
  EXPECT_GT(missile.At(x, y)[0], missile.At(x, y)[1] + 100);  // red
}

TEST(SpriteImagesTest, ThePanelIsHalfTransparentInsideARim) {
  const Image panel = texgen::MakeHudPanel(256, 64);
  EXPECT_EQ(Alpha(panel, 0, 0), 0);
  EXPECT_EQ(Alpha(panel, 255, 63), 0);
  EXPECT_GT(Alpha(panel, 128, 32), 120);
  EXPECT_LT(Alpha(panel, 128, 32), 230);
  EXPECT_GT(Alpha(panel, 128, 1), 200);  // the rim along the top
  EXPECT_LT(panel.At(128, 32)[0], 40);   // dark inside
}

TEST(SpriteImagesTest, TheHighlightFadesTowardsItsEndsAndEdges) {
  const Image bar = texgen::MakeMenuHighlight(256, 32);
  EXPECT_GT(Alpha(bar, 128, 16), 150);
  EXPECT_LT(Alpha(bar, 0, 16), 20);
  EXPECT_LT(Alpha(bar, 255, 16), 20);
  EXPECT_LT(Alpha(bar, 128, 0), Alpha(bar, 128, 16) / 2);
}

TEST(SpriteImagesTest, TheLogoHasItsPotatoInFrontOfAFlame) {
  const Image logo = texgen::MakeTitleLogo(512, 256);
  EXPECT_EQ(Alpha(logo, 0, 0), 0);
  EXPECT_EQ(Alpha(logo, 256, 154), 255);    // the potato's middle
  const uint8_t* flame = logo.At(256, 70);  // just above it
  EXPECT_GT(flame[3], 100);
  EXPECT_GT(flame[0], 200);
}

// A scrolling background must not show a seam where it repeats.
TEST(SpriteImagesTest, TheCloudsTileWithoutASeam) {
  const Image clouds = texgen::MakeMenuClouds(256);
  int inside = 0, acrossEdge = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const int step = std::abs(clouds.At(x, y)[0] - clouds.At((x + 1) % 256, y)[0]);
      (x == 255 ? acrossEdge : inside) = std::max(x == 255 ? acrossEdge : inside, step);
    }
  }
  EXPECT_GT(inside, 0);
  EXPECT_LE(acrossEdge, inside);
}

TEST(SpriteImagesTest, TheBuildWroteEverySpriteIntoTheGameFolder) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const texgen::TextureFile& file : texgen::GameSprites()) {
    const std::filesystem::path path = std::filesystem::path(source) / "Game/Assets/Sprites" / file.name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_GT(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0u, 100u) << path;
  }
}

}  // namespace
