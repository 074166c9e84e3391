// The uncompressed DDS reader: the pixel layouts it reads through their masks, and every malformed file it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Gpu/DdsImage.h"

namespace {

// The bit count, pixel-format flags and red, green, blue and alpha masks written into the header's
// pixel-format words.
struct Layout {
  uint32_t bits, flags, red, green, blue, alpha;
};

constexpr Layout kBgra32{32, 0x41, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
constexpr Layout kRgbx32{32, 0x40, 0x000000FF, 0x0000FF00, 0x00FF0000, 0};
constexpr Layout kBgr24{24, 0x40, 0x00FF0000, 0x0000FF00, 0x000000FF, 0};
constexpr Layout kRgb565{16, 0x40, 0xF800, 0x07E0, 0x001F, 0};

// Writes the four bytes of value at offset in host byte order.
void PutWord(std::vector<uint8_t>& file, size_t offset, uint32_t value) { std::memcpy(&file[offset], &value, 4); }

// A width x height file of `layout` whose pixel i holds the packed value pixel(i).
std::vector<uint8_t> MakeFile(uint32_t width, uint32_t height, const Layout& layout, uint32_t (*pixel)(size_t)) {
  const size_t bytesPerPixel = layout.bits / 8;
  // A 128-byte header followed by tightly packed pixels: a 3 by 2 BGRA image is 128 + 6 * 4 = 152
  // bytes.
  std::vector<uint8_t> file(128 + width * height * bytesPerPixel, 0);
  PutWord(file, 0, 0x20534444);
  PutWord(file, 4, 124);
  PutWord(file, 8, 0x100F);
  // Height sits at 12 and width at 16, the words the size cases below overwrite.
  PutWord(file, 12, height);
  PutWord(file, 16, width);
  PutWord(file, 76, 32);
  PutWord(file, 80, layout.flags);
  PutWord(file, 88, layout.bits);
  PutWord(file, 92, layout.red);
  PutWord(file, 96, layout.green);
  PutWord(file, 100, layout.blue);
  PutWord(file, 104, layout.alpha);
  PutWord(file, 108, 0x1000);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const uint32_t value = pixel(i);
    // Only the first bytesPerPixel bytes of value are copied, so a 24-bit pixel takes three of its
    // four.
    std::memcpy(&file[128 + i * bytesPerPixel], &value, bytesPerPixel);
  }
  return file;
}

// Four bytes per texel in the decoded level, compared in red, green, blue, alpha order by the
// tests.
std::vector<uint8_t> Texel(const gpu::DecodedImage& image, size_t i) {
  return std::vector<uint8_t>(image.levels[0].begin() + i * 4, image.levels[0].begin() + i * 4 + 4);
}

// Each mask picks its channel out of the packed value: with BGRA 0x80102030, the red mask
// 0x00FF0000 gives 0x10. A zero alpha mask gives 255, and the 0xAA byte of the RGBX case is
// ignored.
TEST(DdsImageTest, ChannelsAreReadThroughTheirMasks) {
  const struct {
    const char* name;
    Layout layout;
    uint32_t packed;
    std::vector<uint8_t> rgba;
  } cases[] = {
      {"BGRA with alpha", kBgra32, 0x80102030u, {0x10, 0x20, 0x30, 0x80}},
      {"RGB in the low bytes, no alpha", kRgbx32, 0xAA302010u, {0x10, 0x20, 0x30, 255}},
      {"24-bit BGR", kBgr24, 0x102030u, {0x10, 0x20, 0x30, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Static because the lambda must have no captures to convert to the function pointer MakeFile
    // takes.
    static uint32_t packed;
    packed = c.packed;
    const std::vector<uint8_t> file = MakeFile(3, 2, c.layout, [](size_t) { return packed; });
    gpu::DecodedImage image;
    std::string reason;
    ASSERT_TRUE(gpu::DecodeDdsMemory(file.data(), file.size(), &image, &reason)) << reason;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    ASSERT_EQ(image.levels.size(), 1u);
    // Texel 5 is the last of the 3 by 2 pixels, so this checks the final bytes of the level.
    EXPECT_EQ(Texel(image, 5), c.rgba);
  }
}

TEST(DdsImageTest, RowsStayInFileOrderTopFirst) {
  // Pixel i carries i in its red byte, so reading red back as 0, 1, 2, 3 shows the rows were not
  // flipped.
  const std::vector<uint8_t> file =
      MakeFile(2, 2, kBgra32, [](size_t i) { return 0xFF000000u | static_cast<uint32_t>(i) << 16; });
  gpu::DecodedImage image;
  // A null reason is passed here and decoding is still expected to succeed.
  ASSERT_TRUE(gpu::DecodeDdsMemory(file.data(), file.size(), &image, nullptr));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Texel(image, i)[0], i);
}

TEST(DdsImageTest, SixteenBitFilesAreRefused) {
  const std::vector<uint8_t> file = MakeFile(1, 1, kRgb565, [](size_t) { return 0xF800u; });
  gpu::DecodedImage image;
  std::string reason;
  EXPECT_FALSE(gpu::DecodeDdsMemory(file.data(), file.size(), &image, &reason));
  EXPECT_NE(reason.find("24- or 32-bit"), std::string::npos) << reason;
}

// Each case changes one word of a valid 4 by 4 file or cuts it short, and the reason must contain
// the given text. The pixel data is 4 * 4 * 4 = 64 bytes, so a 191-byte file is one byte short,
// and height 5 needs 128 + 80 = 208 bytes but has 192. The mask 0x00F0F000 leaves a gap of zero
// bits between its set bits.
TEST(DdsImageTest, MalformedFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> good = MakeFile(4, 4, kBgra32, [](size_t) { return 0xFFFFFFFFu; });
  const struct {
    const char* name;
    size_t offset;  // a word to overwrite, or the new length when `truncate`
    uint32_t value;
    bool truncate;
    const char* reason;
  } cases[] = {
      {"wrong magic", 0, 0x12345678, false, "not a DDS file"},
      {"wrong header size", 4, 100, false, "not a DDS file"},
      {"header cut short", 100, 0, true, "not a DDS file"},
      {"block-compressed", 80, 0x4, false, "compressed"},
      {"cube map", 112, 0x200, false, "cube or volume"},
      {"no RGB flag", 80, 0x1, false, "24- or 32-bit"},
      {"zero width", 16, 0, false, "size out of range"},
      {"absurd height", 12, 0x40000000, false, "size out of range"},
      {"pixels cut short", 128 + 4 * 4 * 4 - 1, 0, true, "shorter than its size"},
      {"height larger than the pixels", 12, 5, false, "shorter than its size"},
      {"gapped mask", 92, 0x00F0F000, false, "not contiguous"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = good;
    if (c.truncate) {
      file.resize(c.offset);
    } else {
      PutWord(file, c.offset, c.value);
    }
    gpu::DecodedImage image;
    std::string reason;
    EXPECT_FALSE(gpu::DecodeDdsMemory(file.data(), file.size(), &image, &reason));
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
  }
}

}  // namespace
