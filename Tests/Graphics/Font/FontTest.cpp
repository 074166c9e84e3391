// Bitmap fonts on the recording device: metrics in line heights, kerning rows, glyph quads,
// and what a faulty font file does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "Core/Assert.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Font/Font.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "Support/WorkingFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using gpu::GpuRef;

// The header of a 256 x 128 page at line height 32, then `rest`.
std::string FontText(const std::string& chars, const std::string& rest = "", const std::string& common = "") {
  // An empty `common` keeps the default header, so a test can replace the common line but never
  // drop it. The page line always names page.png, which SetUp writes.
  return (common.empty() ? "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n" : common) +
         "page id=0 file=page.png\n" + chars + rest;
}

// Every char line has xoffset 1 and yoffset 2. At line height 32 each glyph therefore expects
// offsets of 1/32 and 2/32.
std::string CharLine(int id, int x, int y, int width, int height, int xadvance = 10) {
  char line[200];
  // The 200-byte buffer holds the format with its six integers. snprintf truncates rather than
  // writing past it.
  std::snprintf(line, sizeof(line),
                "char id=%d   x=%d     y=%d     width=%d     height=%d     xoffset=1     yoffset=2    "
                "xadvance=%d     page=0  chnl=15\n",
                id, x, y, width, height, xadvance);
  return line;
}

// Sends a failed check's expression and details to stderr, where death tests look, and ends the process.
void FailureToStderr(const char* expression, const char* details, const char*, int) {
  // The " | " between expression and details is what the death test's regex matches as "\\|".
  std::fprintf(stderr, "%s | %s\n", expression, details);
  // The handler must not return here. EXPECT_DEATH needs the process to end, and the check's
  // caller would otherwise go on.
  std::abort();
}

// Three position floats then two texture floats, 20 bytes. QuadOf accepts a buffer only when it
// holds exactly four of these, 80 bytes.
struct QuadVertex {
  float position[3];
  float texture[2];
};

class FontTest : public ::testing::Test {
 protected:
  // The handler is installed in the constructor, so it is in place before SetUp and before any
  // Font is built.
  FontTest() { previousHandler_ = SetAssertHandler(&FailureToStderr); }
  // The previous handler comes back even when a test has installed its own, as the returning-check
  // test does.
  ~FontTest() override { SetAssertHandler(previousHandler_); }

  void SetUp() override {
    // Relative paths resolve against the working folder, so every Font reads Assets/Fonts/test.fnt
    // and this page image.
    std::filesystem::create_directories("Assets/Fonts");
    const unsigned char texel[4] = {255, 255, 255, 255};
    // This writes a 1x1 white RGBA image with a stride of 4 bytes, one pixel of four channels.
    // stbi_write_png returns 0 on failure, which stops the test here.
    ASSERT_NE(stbi_write_png("Assets/Fonts/page.png", 1, 1, 4, texel, 4), 0);
  }

  // Binary mode keeps each "\n" as written. The temporary stream closes at the end of the
  // statement, so the Font built next reads the whole file.
  void WriteFont(const std::string& text) { std::ofstream("Assets/Fonts/test.fnt", std::ios::binary) << text; }

  // The vertex bytes are read back from the recording device.
  std::vector<QuadVertex> QuadOf(const FontGlyph& glyph) {
    const std::vector<uint8_t>* bytes = device_->BufferBytes(glyph.pVertexBuffer_);
    // A missing buffer or one of the wrong size gives an empty vector. That is why callers assert
    // a size of 4 before indexing.
    if (bytes == nullptr || bytes->size() != 4 * sizeof(QuadVertex)) return {};
    std::vector<QuadVertex> quad(4);
    std::memcpy(quad.data(), bytes->data(), bytes->size());
    return quad;
  }

  // Declared before device_, so it is constructed first and destroyed last.
  WorkingFolder workingFolder_;
  GpuRef<gpu::RecordingDevice> device_ = GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  // Holds whatever handler was active before the fixture, for the destructor to restore.
  AssertHandler previousHandler_ = nullptr;
};

TEST_F(FontTest, CommonLineAndPageAreRead) {
  WriteFont(FontText("chars count=0\n"));
  Font font("test", device_.Get());
  EXPECT_FLOAT_EQ(font.lineHeight, 32.0f);
  EXPECT_FLOAT_EQ(font.base, 26.0f);
  EXPECT_FLOAT_EQ(font.scaleW, 256.0f);
  EXPECT_FLOAT_EQ(font.scaleH, 128.0f);
  EXPECT_EQ(font.pages, 1);
  // With no glyphs listed, the texture still loads from the page line.
  EXPECT_NE(font.pTexture_, nullptr);
}

TEST_F(FontTest, ASixteenPixelGlyphIsHalfALineWideWithUvFromRawPixels) {
  WriteFont(FontText("chars count=1\n" + CharLine(65, 32, 64, 16, 8, 20)));
  Font font("test", device_.Get());
  // Worked numbers for x=32, y=64, width=16, height=8, xadvance=20. Every metric is divided by
  // line height 32: x 32/32=1, y 64/32=2, width 16/32=0.5, height 8/32=0.25, xadvance 20/32.
  const FontGlyph& glyph = font.cntGlyphs_[65];
  EXPECT_FLOAT_EQ(glyph.x, 1.0f);
  EXPECT_FLOAT_EQ(glyph.y, 2.0f);
  EXPECT_FLOAT_EQ(glyph.width, 0.5f);
  EXPECT_FLOAT_EQ(glyph.height, 0.25f);
  EXPECT_FLOAT_EQ(glyph.xoffset, 1.0f / 32);
  EXPECT_FLOAT_EQ(glyph.yoffset, 2.0f / 32);
  EXPECT_FLOAT_EQ(glyph.xadvance, 20.0f / 32);
  EXPECT_FLOAT_EQ(glyph.page, 0.0f);

  const std::vector<QuadVertex> quad = QuadOf(glyph);
  ASSERT_EQ(quad.size(), 4u);
  // UVs divide raw pixels by the page size. Left 32/256, right (32+16)/256, top 64/128, bottom
  // (64+8)/128.
  const float left = 32.0f / 256, right = 48.0f / 256, top = 64.0f / 128, bottom = 72.0f / 128;
  const float expected[4][5] = {
      {0, 0, 0, left, top}, {0, 0.25f, 0, left, bottom}, {0.5f, 0.25f, 0, right, bottom}, {0.5f, 0, 0, right, top}};
  for (int v = 0; v < 4; ++v) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(quad[v].position[i], expected[v][i]) << "vertex " << v;
    for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(quad[v].texture[i], expected[v][3 + i]) << "vertex " << v;
  }
  const std::vector<uint8_t>* indices = device_->BufferBytes(glyph.pIndexBuffer_);
  ASSERT_NE(indices, nullptr);
  // Two triangles share vertices 0 and 2, with 16-bit indices.
  const uint16_t expectedIndices[6] = {0, 1, 2, 0, 2, 3};
  ASSERT_EQ(indices->size(), sizeof(expectedIndices));
  EXPECT_EQ(std::memcmp(indices->data(), expectedIndices, sizeof(expectedIndices)), 0);
}

TEST_F(FontTest, GlyphsTheFileDoesNotListAreZeroWithoutAQuad) {
  WriteFont(FontText("chars count=1\n" + CharLine(65, 32, 64, 16, 8)));
  Font font("test", device_.Get());
  // Every table entry except 65 is checked, so the table starts zeroed and only listed ids get a
  // quad.
  for (int c = 0; c < Font::kGlyphCount; ++c) {
    if (c == 65) continue;
    const FontGlyph& glyph = font.cntGlyphs_[c];
    EXPECT_EQ(glyph.pVertexBuffer_, nullptr) << c;
    EXPECT_EQ(glyph.pIndexBuffer_, nullptr) << c;
    EXPECT_EQ(glyph.width + glyph.height + glyph.xadvance + glyph.x + glyph.y + glyph.xoffset + glyph.yoffset, 0.0f)
        << c;
  }
}

TEST_F(FontTest, NoKerningSectionLeavesEveryAmountZero) {
  WriteFont(FontText("chars count=2\n" + CharLine(65, 0, 0, 16, 16) + CharLine(86, 16, 0, 16, 16)));
  Font font("test", device_.Get());
  for (const FontGlyph& glyph : font.cntGlyphs_)
    for (float amount : glyph.cntKerning_) ASSERT_EQ(amount, 0.0f);
  // This shows that both char lines were read, so the zero amounts come from the missing section
  // and not from a parse that stopped early.
  EXPECT_NE(font.cntGlyphs_[86].pVertexBuffer_, nullptr);
}

TEST_F(FontTest, KerningIsStoredAtTheSecondCharacterByTheFirst) {
  WriteFont(FontText("chars count=2\n" + CharLine(65, 0, 0, 16, 16) + CharLine(86, 16, 0, 16, 16),
                     "kernings count=1\nkerning first=65  second=86  amount=-2\n"));
  Font font("test", device_.Get());
  // Amount -2 over line height 32 gives -0.0625. It is stored at the second glyph, indexed by the
  // first, and Kerning('A','V') takes the pair in text order.
  EXPECT_FLOAT_EQ(font.cntGlyphs_[86].cntKerning_[65], -0.0625f);
  EXPECT_EQ(font.cntGlyphs_[65].cntKerning_[86], 0.0f);
  EXPECT_FLOAT_EQ(font.Kerning('A', 'V'), -0.0625f);
  EXPECT_EQ(font.Kerning('V', 'A'), 0.0f);
}

TEST_F(FontTest, ASecondLineForAnIdReplacesTheGlyphAndItsQuad) {
  WriteFont(FontText("chars count=2\n" + CharLine(65, 0, 0, 16, 16) + CharLine(65, 64, 32, 8, 4)));
  Font font("test", device_.Get());
  const FontGlyph& glyph = font.cntGlyphs_[65];
  // The second line wins: width 8/32=0.25 and x 64/32=2.
  EXPECT_FLOAT_EQ(glyph.width, 0.25f);
  EXPECT_FLOAT_EQ(glyph.x, 2.0f);
  const std::vector<QuadVertex> quad = QuadOf(glyph);
  ASSERT_EQ(quad.size(), 4u);
  // quad[2] is the bottom-right vertex. Its UV is (64+8)/256 across and (32+4)/128 down.
  EXPECT_FLOAT_EQ(quad[2].position[0], 0.25f);
  EXPECT_FLOAT_EQ(quad[2].texture[0], 72.0f / 256);
  EXPECT_FLOAT_EQ(quad[2].texture[1], 36.0f / 128);
}

TEST_F(FontTest, TextBytesAboveOneTwentySevenReachTheUpperGlyphs) {
  WriteFont(FontText("chars count=2\n" + CharLine(233, 0, 0, 16, 16) + CharLine(65, 0, 0, 8, 8),
                     "kernings count=1\nkerning first=233 second=65 amount=4\n"));
  Font font("test", device_.Get());
  // Where char is signed, '\xE9' is negative. GlyphOf must still land on entry 233.
  EXPECT_EQ(&font.GlyphOf('\xE9'), &font.cntGlyphs_[233]);
  EXPECT_FLOAT_EQ(font.GlyphOf('\xE9').width, 0.5f);
  // Amount 4 over 32 gives 0.125.
  EXPECT_FLOAT_EQ(font.Kerning('\xE9', 'A'), 0.125f);
}

// "0x1" is read as hex 1 and "0101" as octal 65 (1*64+0+1), so the glyph lands at 65. Its width is
// 16/32=0.5.
TEST_F(FontTest, FieldsReadInAnyIntegerFormAndSpacing) {
  WriteFont(
      "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"
      "page id=0 file=page.png\n"
      "chars count=0x1\n"
      "char id=0101 x=0 y=0 width=16 height=16 xoffset=0 yoffset=0 xadvance=16 page=0 chnl=0\n");
  Font font("test", device_.Get());
  EXPECT_FLOAT_EQ(font.cntGlyphs_[65].width, 0.5f);
}

// Ids outside the glyph table are skipped, one printed line each, and reading goes on.
struct SkippedId {
  // name labels the test instance, lines is the chars-and-kernings body, and printed is a piece
  // the single printed line must contain.
  const char* name;
  std::string lines;
  const char* printed;
};

// gtest prints the case name instead of the struct's raw bytes.
void PrintTo(const SkippedId& id, std::ostream* out) { *out << id.name; }

class FontSkippedIdTest : public FontTest, public ::testing::WithParamInterface<SkippedId> {};

TEST_P(FontSkippedIdTest, IsSkippedWithOneLineAndReadingGoesOn) {
  WriteFont(FontText(GetParam().lines));
  testing::internal::CaptureStdout();
  // The third argument appears in the message as "(named by the banner)".
  Font font("test", device_.Get(), "the banner");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find(GetParam().printed), std::string::npos) << printed;
  EXPECT_NE(printed.find(" (named by the banner); skipped\n"), std::string::npos) << printed;
  // Exactly one newline means one printed line for the skipped id and nothing for the valid lines.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  // The lines around the skipped one were read.
  EXPECT_FLOAT_EQ(font.cntGlyphs_[65].width, 0.5f);
  // This needs kerning to be stored even when only glyph 65 has a char line.
  EXPECT_FLOAT_EQ(font.cntGlyphs_[86].cntKerning_[65], -0.0625f);
}

// With amount -2 at line height 32, the test expects -0.0625.
const std::string kKernAV = "kerning first=65 second=86 amount=-2\n";

// Bad char ids come before the valid char line. A bad kerning first comes before kKernAV, and a
// bad second comes after it, so skipping is checked in both orders.
INSTANTIATE_TEST_SUITE_P(
    Ids, FontSkippedIdTest,
    ::testing::Values(SkippedId{"Char256",
                                "chars count=2\n" + CharLine(256, 0, 0, 4, 4) + CharLine(65, 0, 0, 16, 16) +
                                    "kernings count=1\n" + kKernAV,
                                "char id 256"},
                      SkippedId{"CharNegative",
                                "chars count=2\n" + CharLine(-1, 0, 0, 4, 4) + CharLine(65, 0, 0, 16, 16) +
                                    "kernings count=1\n" + kKernAV,
                                "char id -1"},
                      SkippedId{"KerningFirst300",
                                "chars count=1\n" + CharLine(65, 0, 0, 16, 16) +
                                    "kernings count=2\nkerning first=300 second=86 amount=1\n" + kKernAV,
                                "kerning 300 86"},
                      SkippedId{"KerningSecondNegative",
                                "chars count=1\n" + CharLine(65, 0, 0, 16, 16) + "kernings count=2\n" + kKernAV +
                                    "kerning first=65 second=-5 amount=1\n",
                                "kerning 65 -5"}),
    [](const ::testing::TestParamInfo<SkippedId>& param) { return std::string(param.param.name); });

TEST_F(FontTest, ReadingStopsAtTheFirstLineThatDoesNotRead) {
  WriteFont(FontText("chars count=3\n" + CharLine(65, 0, 0, 16, 16) + "char id=66 x=oops\n" + CharLine(67, 0, 0, 8, 8),
                     "kernings count=1\n" + kKernAV));
  testing::internal::CaptureStdout();
  Font font("test", device_.Get(), "the banner");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("line 5 does not read"), std::string::npos) << printed;
  EXPECT_NE(printed.find("(named by the banner); reading stops there\n"), std::string::npos) << printed;
  // Stopping early is not a refusal. The font keeps what came before, so glyph 67 and the later
  // kerning stay empty.
  EXPECT_EQ(font.Refusal(), "");
  EXPECT_FLOAT_EQ(font.cntGlyphs_[65].width, 0.5f);
  EXPECT_EQ(font.cntGlyphs_[66].pVertexBuffer_, nullptr);
  EXPECT_EQ(font.cntGlyphs_[67].pVertexBuffer_, nullptr);
  EXPECT_EQ(font.cntGlyphs_[86].cntKerning_[65], 0.0f);
}

TEST_F(FontTest, AMissingFileFailsTheCheckNamingTheFont) {
  // The check on the file handle ends the process through FailureToStderr before any font exists.
  EXPECT_DEATH(Font("nosuch", device_.Get()), "!pFile \\| Failed to open font file nosuch");
}

// A page image that cannot be loaded leaves a font that draws nothing: refused with why, naming
// the image and the font file, for whoever names the font to say; the font itself prints only the
// texture loader's line.
TEST_F(FontTest, AQuotedPageNameIsTakenAsWrittenAndTheFontIsRefused) {
  // The quotes stay part of the name, so the path becomes Assets/Fonts/"page.png", which does not
  // exist.
  WriteFont(
      "common lineHeight=32 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"
      "page id=0 file=\"page.png\"\n"
      "chars count=1\n" +
      CharLine(65, 0, 0, 16, 16));
  testing::internal::CaptureStdout();
  Font font("test", device_.Get(), "the banner");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // said by whoever named the font, with why
  // The refusal joins the fonts folder and the name exactly as written.
  EXPECT_EQ(font.Refusal(), "page image \"Assets/Fonts/\"page.png\"\" of \"Assets/Fonts/test.fnt\" cannot be opened");
  EXPECT_FALSE(font.Usable());
  EXPECT_EQ(font.cntGlyphs_[65].pVertexBuffer_, nullptr);
}

TEST_F(FontTest, APageImageThatDoesNotDecodeRefusesTheFont) {
  WriteFont(FontText("chars count=1\n" + CharLine(65, 0, 0, 16, 16), ""));
  // This overwrites the image that SetUp wrote with text, so opening succeeds and decoding fails.
  WorkingFolder::Write("Assets/Fonts/page.png", "no picture here");
  testing::internal::CaptureStdout();
  Font font("test", device_.Get());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(font.Refusal(),
            "page image \"Assets/Fonts/page.png\" of \"Assets/Fonts/test.fnt\" cannot be decoded (unknown image type)");
  EXPECT_FALSE(font.Usable());
}

// A zero line height or page size would divide every metric by zero: the font is rejected.
struct ZeroSize {
  // common replaces the whole default header line.
  const char* name;
  const char* common;
};

void PrintTo(const ZeroSize& size, std::ostream* out) { *out << size.name; }

class FontZeroSizeTest : public FontTest, public ::testing::WithParamInterface<ZeroSize> {};

TEST_P(FontZeroSizeTest, IsRefusedNamingTheFile) {
  WriteFont(FontText("chars count=1\n" + CharLine(65, 0, 0, 16, 16), "", GetParam().common));
  testing::internal::CaptureStdout();
  Font font("test", device_.Get(), "the banner");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // The refusal comes before any quad is built, so glyph 65 has no buffer.
  EXPECT_EQ(font.Refusal(), "\"Assets/Fonts/test.fnt\" gives no line height or page size");
  EXPECT_FALSE(font.Usable());
  EXPECT_EQ(font.cntGlyphs_[65].pVertexBuffer_, nullptr);
}

// NoCommonLine puts an info line where common was expected, so no line height or page size is ever
// set.
INSTANTIATE_TEST_SUITE_P(
    Commons, FontZeroSizeTest,
    ::testing::Values(ZeroSize{"LineHeight", "common lineHeight=0 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"},
                      ZeroSize{"PageWidth", "common lineHeight=32 base=26 scaleW=0 scaleH=128 pages=1 packed=0\n"},
                      ZeroSize{"PageHeight", "common lineHeight=32 base=26 scaleW=256 scaleH=0 pages=1 packed=0\n"},
                      // A full BMFont file opens with an "info" line: the common line does not read.
                      ZeroSize{"NoCommonLine", "info face=\"Arial\" size=32\n"}),
    [](const ::testing::TestParamInfo<ZeroSize>& param) { return std::string(param.param.name); });

// With a check that returns, a rejected font holds no glyph buffers and no texture.
TEST_F(FontTest, ARejectedFontIsEmptyWhenTheCheckReturns) {
  // Unary plus turns the captureless lambda into a function pointer. The check then returns, and
  // the fixture's destructor restores the previous handler.
  SetAssertHandler(+[](const char*, const char*, const char*, int) {});
  WriteFont(FontText("chars count=1\n" + CharLine(65, 0, 0, 16, 16), "",
                     "common lineHeight=0 base=26 scaleW=256 scaleH=128 pages=1 packed=0\n"));
  // Line height 0 fails the check, and construction goes on past it.
  Font font("test", device_.Get());
  EXPECT_EQ(font.pTexture_, nullptr);
  // Neither the texture nor any glyph buffer is made once the font is rejected.
  EXPECT_EQ(font.cntGlyphs_[65].pVertexBuffer_, nullptr);
}

}  // namespace
