// The procedural textures: seamless tiling, usable normal maps, repeatable output, and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Gpu/TextureLoader.h"
#include "Support/TempFolder.h"
#include "tools/TextureGen/ModelTextures.h"
#include "tools/TextureGen/ProceduralTextures.h"

namespace {

using texgen::Image;

// Largest step between horizontally or vertically adjacent pixels of channel 0, inside the
// image and across its wrapping edges.
struct Steps {
  // Largest step where neither neighbour wraps, so both pixels compared lie within the image.
  int inside = 0;
  // Largest step taken from a pixel in the last column or last row; a seamless tile keeps this no
  // larger than inside.
  int acrossEdges = 0;
};

// Each pixel is compared with its right and lower neighbour, indices taken modulo the size, so in
// a 128-wide image the pixel at x = 127 is compared with x = 0 of the same row.
Steps MeasureSteps(const Image& image) {
  Steps steps;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int v = image.At(x, y)[0];
      const int right = image.At((x + 1) % image.width, y)[0];
      const int below = image.At(x, (y + 1) % image.height)[0];
      const int step = std::max(std::abs(v - right), std::abs(v - below));
      // A pixel on the last row or column files both of its steps under acrossEdges, even the one
      // that does not wrap.
      const bool edge = x + 1 == image.width || y + 1 == image.height;
      int& slot = edge ? steps.acrossEdges : steps.inside;
      slot = std::max(slot, step);
    }
  }
  return steps;
}

// Population standard deviation of channel 0, as the square root of the mean of squares minus the
// squared mean; for values 0 and 10 that is sqrt(50 - 25) = 5. The image must hold at least one
// pixel, since n divides.
double Spread(const Image& image) {
  double sum = 0, sumSquares = 0;
  const size_t n = image.pixels.size() / image.channels;
  for (size_t i = 0; i < n; ++i) {
    double v = image.pixels[i * image.channels];
    sum += v;
    sumSquares += v * v;
  }
  return std::sqrt(sumSquares / n - (sum / n) * (sum / n));
}

TEST(TilingNoiseTest, WrapsAtItsSizeAndStaysInRange) {
  const int size = 64;
  // The last argument is the seed, as the two comparisons at the end of the test show.
  std::vector<float> field = texgen::TilingNoise(size, 4, 3, 7);
  ASSERT_EQ(field.size(), static_cast<size_t>(size * size));
  float insideStep = 0, edgeStep = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float v = field[y * size + x];
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      // Only horizontal neighbours are checked here; the last column is compared with column 0 of
      // its row.
      float& largest = x + 1 == size ? edgeStep : insideStep;
      largest = std::max(largest, std::fabs(v - field[y * size + (x + 1) % size]));
    }
  }
  EXPECT_GT(insideStep, 0.0f);
  EXPECT_LE(edgeStep, insideStep) << "the last column continues into the first";
  EXPECT_EQ(field, texgen::TilingNoise(size, 4, 3, 7)) << "same seed, same field";
  EXPECT_NE(field, texgen::TilingNoise(size, 4, 3, 8));
}

TEST(ProceduralTexturesTest, AsphaltIsADarkGreyThatTilesWithoutSeams) {
  const Image asphalt = texgen::MakeAsphalt(128);
  ASSERT_EQ(asphalt.width, 128);
  ASSERT_EQ(asphalt.channels, 3);
  ASSERT_EQ(asphalt.pixels.size(), 128u * 128 * 3);
  double mean = 0;
  // Sums channel 0 of each pixel, stepping over the three bytes of a pixel; the division below
  // turns it into the mean over all 128 * 128 pixels.
  for (size_t i = 0; i < asphalt.pixels.size(); i += 3) mean += asphalt.pixels[i];
  mean /= 128.0 * 128;
  EXPECT_GT(mean, 20.0);
  EXPECT_LT(mean, 110.0);
  EXPECT_GT(Spread(asphalt), 3.0) << "not a flat colour";
  const Steps steps = MeasureSteps(asphalt);
  EXPECT_LE(steps.acrossEdges, steps.inside);
}

TEST(ProceduralTexturesTest, TheNormalMapHoldsUnitNormalsFacingOutOfTheSurface) {
  const Image normals = texgen::MakeAsphaltNormal(64);
  bool tilted = false;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t* p = normals.At(x, y);
      // Each byte maps linearly from 0..255 onto -1..1, so 0 gives -1, 255 gives 1 and 128 about
      // 0.004; the 0.02 tolerance on the length allows for that rounding.
      const double nx = p[0] / 255.0 * 2 - 1, ny = p[1] / 255.0 * 2 - 1, nz = p[2] / 255.0 * 2 - 1;
      ASSERT_NEAR(std::sqrt(nx * nx + ny * ny + nz * nz), 1.0, 0.02) << x << ", " << y;
      // A z above 0.3 keeps every normal pointing out of the surface, never tilted more than about
      // 72.5 degrees from straight up.
      ASSERT_GT(nz, 0.3);
      tilted = tilted || std::fabs(nx) > 0.05 || std::fabs(ny) > 0.05;
    }
  }
  EXPECT_TRUE(tilted) << "the relief shows";
}

TEST(ProceduralTexturesTest, TheCheckerAlternatesSquares) {
  // With squares of 8 pixels, (7,7) lies in the first square, (8,0) and (0,8) in its neighbours
  // and (8,8) diagonally across, which matches the starting colour again.
  const Image checker = texgen::MakeChecker(64, 8);
  EXPECT_EQ(checker.At(0, 0)[0], checker.At(7, 7)[0]);
  EXPECT_NE(checker.At(0, 0)[0], checker.At(8, 0)[0]);
  EXPECT_NE(checker.At(0, 0)[0], checker.At(0, 8)[0]);
  EXPECT_EQ(checker.At(0, 0)[0], checker.At(8, 8)[0]);
}

// The occlusion noise: every channel spread over the whole byte range, no pattern between
// neighbours or channels, the same image on every run.
TEST(ProceduralTexturesTest, NoiseFillsTheByteRangeWithoutPattern) {
  const Image noise = texgen::MakeNoise(64);
  ASSERT_EQ(noise.channels, 3);
  ASSERT_EQ(noise.pixels.size(), 64u * 64u * 3u);
  EXPECT_EQ(noise.pixels, texgen::MakeNoise(64).pixels);
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    int low = 255, high = 0, sameAsRight = 0, sameAsNextChannel = 0;
    double sum = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        const int v = noise.At(x, y)[c];
        low = std::min(low, v);
        high = std::max(high, v);
        sum += v;
        // The right neighbour wraps, so column 63 is compared with column 0.
        sameAsRight += v == noise.At((x + 1) % 64, y)[c];
        sameAsNextChannel += v == noise.At(x, y)[(c + 1) % 3];
      }
    }
    // Near both ends of the byte range and averaging near 127.5, the midpoint of 0..255, as evenly
    // spread bytes would.
    EXPECT_LT(low, 8);
    EXPECT_GT(high, 247);
    EXPECT_NEAR(sum / (64 * 64), 127.5, 8.0);
    // Independent bytes agree about once in 256: 16 of 4096 pairs, nowhere near hundreds.
    EXPECT_LT(sameAsRight, 64);
    EXPECT_LT(sameAsNextChannel, 64);
  }
}

TEST(ProceduralTexturesTest, WritesEachFormatByExtensionAndRefusesOthers) {
  TempFolder folder;
  const Image image = texgen::MakeChecker(16, 2);
  ASSERT_TRUE(texgen::WriteImage(folder.path(), "a.jpg", image));
  ASSERT_TRUE(texgen::WriteImage(folder.path(), "a.png", image));
  ASSERT_TRUE(texgen::WriteImage(folder.path(), "a.bmp", image));
  ASSERT_TRUE(texgen::WriteImage(folder.path(), "a.dds", image));
  // Reads the first four bytes of a written file; a shorter file leaves the rest as zero bytes,
  // which fails every signature below.
  auto head = [&](const std::string& name) {
    std::ifstream file(folder / name, std::ios::binary);
    std::string bytes(4, '\0');
    file.read(bytes.data(), 4);
    return bytes;
  };
  // The well-known file signatures: JPEG's start-of-image marker, PNG's leading bytes, BMP's "BM"
  // and DDS's "DDS ".
  EXPECT_EQ(head("a.jpg").substr(0, 3), "\xFF\xD8\xFF");
  EXPECT_EQ(head("a.png"), "\x89PNG");
  EXPECT_EQ(head("a.bmp").substr(0, 2), "BM");
  EXPECT_EQ(head("a.dds"), "DDS ");
  // WriteImage reports its refusals on standard output; both failures are captured together and
  // each message is looked for afterwards.
  testing::internal::CaptureStdout();
  EXPECT_FALSE(texgen::WriteImage(folder.path(), "a.gif", image));
  // The target folder does not exist, so the write must fail.
  EXPECT_FALSE(texgen::WriteImage(folder.path() + "/missing", "a.png", image));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("no encoder for \"a.gif\""), std::string::npos) << out;
  EXPECT_NE(out.find("cannot write"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(folder / "a.gif"));
}

// A glow panel written as ".tif" decodes, through the engine's TIFF path, to the same pixels;
// only RGB images are written as TIFF.
TEST(ProceduralTexturesTest, TiffFilesDecodeToTheWrittenPixels) {
  TempFolder folder;
  Image image = texgen::MakeGlowPanel(24, 1.0f, 0.5f, 0.25f, 6);
  // A value unlike its neighbours, so a transposed or channel-swapped decode would misplace it.
  image.At(3, 5)[1] = 7;  // one odd texel, so rows and channels cannot be swapped unnoticed
  ASSERT_TRUE(texgen::WriteImage(folder.path(), "panel.tif", image));
  gpu::DecodedImage decoded;
  ASSERT_TRUE(gpu::DecodeImageFile(folder / "panel.tif", false, &decoded));
  ASSERT_EQ(decoded.width, 24u);
  ASSERT_EQ(decoded.height, 24u);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x)
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(decoded.levels[0][(y * 24 + x) * 4 + c], image.At(x, y)[c]) << x << "," << y << " channel " << c;
  // The decoder always yields four bytes per texel, at (y * 24 + x) * 4 + c, so byte 3 is the
  // first texel's alpha.
  EXPECT_EQ(decoded.levels[0][3], 255) << "no alpha in the file reads as opaque";

  // A one-channel image, which must be refused as TIFF.
  Image grey;
  grey.width = grey.height = 4;
  grey.channels = 1;
  grey.pixels.assign(16, 100);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(texgen::WriteImage(folder.path(), "grey.tif", grey));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("cannot write"), std::string::npos);
}

// The build writes every texture of the table into the game's working folder.
TEST(ProceduralTexturesTest, TheBuildWroteEveryTextureIntoTheGameFolder) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  bool asphalt = false;
  for (const texgen::TextureFile& file : texgen::GameTextures()) {
    const std::filesystem::path path = std::filesystem::path(source) / "Game/Assets/Textures" / file.name;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    // Checking existence first keeps file_size, which throws for a missing file, from aborting the
    // loop; 100 bytes screens out empty or truncated files.
    EXPECT_GT(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0u, 100u) << path;
    asphalt = asphalt || std::string(file.name) == "Asphalt.jpg";
  }
  EXPECT_TRUE(asphalt) << "the renderer loads \"Asphalt.jpg\" at start-up";
}

// What the engine's loader reads from each written file is what the generator drew: exactly for
// the lossless formats, closely for JPEG.
TEST(ProceduralTexturesTest, TheEngineLoadsEveryGameTextureAsDrawn) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  for (const texgen::TextureFile& file : texgen::GameTextures()) {
    SCOPED_TRACE(file.name);
    const std::string path = std::string(source) + "/Game/Assets/Textures/" + file.name;
    gpu::DecodedImage decoded;
    ASSERT_TRUE(gpu::DecodeImageFile(path, false, &decoded));
    const Image drawn = file.make();
    ASSERT_EQ(decoded.width, static_cast<uint32_t>(drawn.width));
    ASSERT_EQ(decoded.height, static_cast<uint32_t>(drawn.height));
    // JPEG output is lossy, so it is judged by average error rather than exactness.
    const bool lossy = std::string(file.name).find(".jpg") != std::string::npos;
    int largest = 0;
    double total = 0;
    for (int y = 0; y < drawn.height; ++y) {
      for (int x = 0; x < drawn.width; ++x) {
        const uint8_t* want = drawn.At(x, y);
        // Level 0 is packed four bytes per texel, row after row; the size_t cast keeps the offset
        // out of int arithmetic.
        const uint8_t* got = decoded.levels[0].data() + (static_cast<size_t>(y) * drawn.width + x) * 4;
        for (int c = 0; c < 4; ++c) {
          // Channels the drawing lacks are predicted: alpha as opaque and missing colour channels
          // as channel 0, so a one-channel texel of 90 is expected as (90, 90, 90, 255).
          const int expected = c < drawn.channels ? want[c] : (c == 3 ? 255 : want[0]);
          largest = std::max(largest, std::abs(got[c] - expected));
          total += std::abs(got[c] - expected);
        }
      }
    }
    if (lossy) {
      // The mean absolute difference per byte must stay under 4 levels for JPEG; lossless formats
      // must match byte for byte.
      EXPECT_LT(total / (drawn.width * drawn.height * 4.0), 4.0);
    } else {
      EXPECT_EQ(largest, 0);
    }
  }
}

}  // namespace
