// The font generator: DejaVu Sans rasterised, written in the form the engine reads, and loaded back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Graphics/RenderInterface/DirectX/DirectX10/Font/Font.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"
#include "tools/FontGen/BitmapFontWriter.h"

namespace {

using gpu::GpuRef;

const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontGenTest : public ::testing::Test {
 protected:
  WorkingFolder folder_;
  GpuRef<gpu::RecordingDevice> device_ = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
};

// Every printable character has a quad and an advance; the space has an advance and no ink.
void ExpectEveryPrintableCharacter(const Font& font) {
  for (int c = fontgen::kFirstCharacter; c <= fontgen::kLastCharacter; ++c) {
    const FontGlyph& glyph = font.cntGlyphs_[c];
    EXPECT_NE(glyph.pVertexBuffer_, nullptr) << "character " << c;
    EXPECT_NE(glyph.pIndexBuffer_, nullptr) << "character " << c;
    EXPECT_GT(glyph.xadvance, 0.0f) << "character " << c;
    if (c != ' ') {
      EXPECT_GT(glyph.width * glyph.height, 0.0f) << "character " << c;
    }
  }
  EXPECT_EQ(font.cntGlyphs_[fontgen::kLastCharacter + 1].pVertexBuffer_, nullptr);
}

TEST_F(FontGenTest, WrittenFilesLoadWithAGlyphForEveryPrintableCharacter) {
  fontgen::BitmapFont generated;
  ASSERT_TRUE(fontgen::RasteriseFont(kDejaVuSans, 24, &generated));
  std::filesystem::create_directories("Assets/Fonts");
  ASSERT_TRUE(fontgen::WriteFontFiles(generated, "Assets/Fonts", "Sans24"));

  Font font("Sans24", device_.Get());
  EXPECT_NE(font.pTexture_, nullptr);
  EXPECT_FLOAT_EQ(font.lineHeight, static_cast<float>(generated.lineHeight));
  EXPECT_FLOAT_EQ(font.scaleW, 256.0f);
  ExpectEveryPrintableCharacter(font);
  // Glyphs lie inside the page.
  for (const fontgen::PackedGlyph& glyph : generated.glyphs) {
    EXPECT_LE(glyph.x + glyph.width, generated.pageWidth) << glyph.id;
    EXPECT_LE(glyph.y + glyph.height, generated.pageHeight) << glyph.id;
  }
}

// Linear filtering, and more so the smaller mip levels that small text samples, reaches past a
// glyph's box: every ink stands two empty texels inside its box, and boxes stand two texels apart,
// so no glyph picks up the edge of its neighbour (the thin line left of an "O" at 1 texel apart).
TEST_F(FontGenTest, EveryInkHasEmptyTexelsAroundItAndBoxesStandApart) {
  fontgen::BitmapFont font;
  ASSERT_TRUE(fontgen::RasteriseFont(kDejaVuSans, 32, &font));
  const auto coverage = [&font](int x, int y) { return font.coverage[static_cast<size_t>(y) * font.pageWidth + x]; };
  for (const fontgen::PackedGlyph& glyph : font.glyphs) {
    if (glyph.width == 0) continue;
    SCOPED_TRACE(glyph.id);
    int ink = 0, border = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y)
      for (int x = glyph.x; x < glyph.x + glyph.width; ++x) {
        const bool inside =
            x >= glyph.x + 2 && x < glyph.x + glyph.width - 2 && y >= glyph.y + 2 && y < glyph.y + glyph.height - 2;
        (inside ? ink : border) += coverage(x, y) != 0;
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(border, 0);
    for (const fontgen::PackedGlyph& other : font.glyphs) {
      if (&other == &glyph || other.width == 0) continue;
      const bool apart = other.x >= glyph.x + glyph.width + 2 || glyph.x >= other.x + other.width + 2 ||
                         other.y >= glyph.y + glyph.height + 2 || glyph.y >= other.y + other.height + 2;
      EXPECT_TRUE(apart) << "and " << other.id;
    }
  }
}

TEST_F(FontGenTest, KerningPairsOfTheFontReachTheLoadedTable) {
  fontgen::BitmapFont generated;
  ASSERT_TRUE(fontgen::RasteriseFont(kDejaVuSans, 32, &generated));
  ASSERT_FALSE(generated.kernings.empty());
  std::filesystem::create_directories("Assets/Fonts");
  ASSERT_TRUE(fontgen::WriteFontFiles(generated, "Assets/Fonts", "Sans32"));
  Font font("Sans32", device_.Get());
  for (const fontgen::KerningPair& pair : generated.kernings)
    EXPECT_FLOAT_EQ(font.cntGlyphs_[pair.second].cntKerning_[pair.first], pair.amount / font.lineHeight)
        << pair.first << " " << pair.second;
}

TEST_F(FontGenTest, AFileThatIsNotAFontIsRefused) {
  fontgen::BitmapFont generated;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(fontgen::RasteriseFont("/nonexistent/font.ttf", 24, &generated));
  EXPECT_NE(testing::internal::GetCapturedStdout().find("FontGen: "), std::string::npos);
}

class FontGenBuildTest : public ::testing::TestWithParam<const char*> {};

// Each font the game uses was written by the build with its licence, and loads complete.
TEST_P(FontGenBuildTest, TheBuildWroteTheGameFontWithItsLicence) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const std::string name = GetParam();
  const std::filesystem::path fonts = std::filesystem::path(source) / "Game/Assets/Fonts";
  ASSERT_TRUE(std::filesystem::exists(fonts / (name + "-LICENSE.txt")));
  EXPECT_GT(std::filesystem::file_size(fonts / (name + "-LICENSE.txt")), 0u);

  WorkingFolder folder;
  std::filesystem::create_directories("Assets/Fonts");
  for (const std::string& file : {name + ".fnt", name + ".png"})
    std::filesystem::copy_file(fonts / file, std::filesystem::path("Assets/Fonts") / file);
  auto device = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  Font font(name.c_str(), device.Get());
  EXPECT_NE(font.pTexture_, nullptr);
  ExpectEveryPrintableCharacter(font);
}

INSTANTIATE_TEST_SUITE_P(GameFonts, FontGenBuildTest, ::testing::Values("DejaVuSans", "DejaVuSansBold"));

}  // namespace
