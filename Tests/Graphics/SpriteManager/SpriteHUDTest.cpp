// The HUD pass on the recording device: text and image placement read back from the sprite effect's variables.
#include <gtest/gtest.h>

#include <ostream>

#include "SpriteRecordingFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

// With the test font at 36 pixels a line: 'A' is drawn 2.25 right of and 4.5 below its pen
// position and advances 18.
constexpr float kPenToQuadX = 2.25f, kPenToQuadY = 4.5f;

class SpriteHudTest : public SpriteRecordingTest {
 protected:
  void SetUp() override { StartSprites(); }

  // Loads the level's fonts and images, then runs the HUD pass alone on a clean log.
  void DrawHud(float width = 1280, float height = 720) {
    CompleteLevel();
    Recorder().ClearLog();
    Sprites().DrawHUD(Device(), width, height);
  }
};

struct FontScaleCase {
  float width, height;
};

class SpriteHudFontScaleTest : public SpriteHudTest, public ::testing::WithParamInterface<FontScaleCase> {};

// A line is PixelScale times the smaller side of the target, in either orientation.
TEST_P(SpriteHudFontScaleTest, IsPixelScaleTimesTheSmallerSide) {
  AddHudText("Score", "AA");
  DrawHud(GetParam().width, GetParam().height);
  const auto scales = Writes("gFontScale");
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_FLOAT_EQ(scales[0].at(0), 36.0f);
  // A glyph advancing half a line moves the next one 18 pixels on.
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1][0] - positions[0][0], 18.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Targets, SpriteHudFontScaleTest,
                         ::testing::Values(FontScaleCase{1280, 720}, FontScaleCase{720, 1280}));

// One alignment row: letters and anchor, and where the line box of "AA" (36 x 36) starts.
struct TextAlignment {
  const char* name;
  char horizontal, vertical;
  double x, y;
  float startX, startY;
};

void PrintTo(const TextAlignment& row, std::ostream* out) { *out << row.name; }

class SpriteHudTextAlignmentTest : public SpriteHudTest, public ::testing::WithParamInterface<TextAlignment> {};

TEST_P(SpriteHudTextAlignmentTest, StartsTheLineBoxWhereItsLettersSay) {
  const TextAlignment& row = GetParam();
  AddHudText("Label", "AA", row.horizontal, row.vertical, row.x, row.y);
  DrawHud();
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[0][0], row.startX + kPenToQuadX, 1e-3);
  EXPECT_NEAR(positions[0][1], row.startY + kPenToQuadY, 1e-3);
  EXPECT_EQ(positions[0][2], -1.0f);
  EXPECT_EQ(positions[0][3], 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpriteHudTextAlignmentTest,
    ::testing::Values(TextAlignment{"LeftAtMinusOneStartsAtZero", 'L', 'T', -1, -1, 0, 0},
                      TextAlignment{"RightAtOneEndsAtTheWidth", 'R', 'T', 1, -1, 1280 - 36, 0},
                      TextAlignment{"CentreAtZeroIsCentred", 'C', 'T', 0, -1, 640 - 18, 0},
                      TextAlignment{"BottomAtOneSitsOnTheBottomEdge", 'L', 'B', -1, 1, 0, 720 - 36},
                      TextAlignment{"VerticalCentreAtZero", 'L', 'C', -1, 0, 0, 360 - 18},
                      TextAlignment{"LowerCaseLeftBottom", 'l', 'b', -1, 1, 0, 720 - 36},
                      TextAlignment{"LowerCaseRightTop", 'r', 't', 1, -1, 1280 - 36, 0},
                      TextAlignment{"LowerCaseCentres", 'c', 'c', 0, 0, 640 - 18, 360 - 18},
                      TextAlignment{"OtherLettersStartAtZeroWhateverTheAnchor", 'X', 'x', 0.5, 0.5, 0, 0}),
    [](const ::testing::TestParamInfo<TextAlignment>& param) { return std::string(param.param.name); });

// Kerning moves the characters after the pair but not the measured width: the line ends short.
TEST_F(SpriteHudTest, NegativeKerningWithRightAlignmentEndsShortOfTheAnchor) {
  AddHudText("Label", "AV", 'R', 'T', 1, -1);
  DrawHud();
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 2u);
  const float start = 1280 - 36;
  EXPECT_NEAR(positions[0][0], start + kPenToQuadX, 1e-3);
  // -2 pixels at line height 32 is -2.25 at 36.
  EXPECT_NEAR(positions[1][0], start + 18 - 2.25f + kPenToQuadX, 1e-3);
}

TEST_F(SpriteHudTest, AlphaZeroWritesNeitherColourNorPositionAndDrawsNothing) {
  DataHandle<Database> hidden = AddHudText("Hidden", "AA", 'L', 'T', -1, -1, 0.05, 0.0f);
  // A hidden element needs no alignment keys.
  hidden->Remove("HorizontalAlignment");
  hidden->Remove("VerticalAlignment");
  // -0 is zero too.
  AddHudImage("HiddenImage", "Panel.png", 'C', 'C', 0, 0, -0.0f);
  WriteImage("Assets/Sprites/Panel.png", 8, 8);
  DrawHud();
  EXPECT_TRUE(Writes("gColor").empty());
  EXPECT_TRUE(Writes("gPosition").empty());
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(FailedChecks().empty());
}

TEST_F(SpriteHudTest, AlphaJustAboveZeroDraws) {
  AddHudText("Faint", "A", 'L', 'T', -1, -1, 0.05, 0.001f);
  DrawHud();
  EXPECT_EQ(Draws(), 1u);
  ASSERT_EQ(Writes("gColor").size(), 1u);
  EXPECT_NEAR(Writes("gColor")[0].at(3), 0.001f, 1e-6);
}

TEST_F(SpriteHudTest, AnEmptyMessageDrawsNothingButStillNeedsItsAlignment) {
  DataHandle<Database> empty = AddHudText("Empty", "");
  DrawHud();
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(FailedChecks().empty());
  empty->Remove("VerticalAlignment");
  Sprites().DrawHUD(Device(), 1280, 720);
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0],
            "All text must have a vertical and horizontal alignment setting (no char \"VerticalAlignment\" in the "
            "\"SpriteHUD\" of object \"Empty\" in level \"Arena\")");
}

// Text bytes of 128 and above are the upper half of the glyph table, not negative indices.
TEST_F(SpriteHudTest, BytesAboveOneTwentySevenDrawTheirOwnGlyph) {
  AddHudText("Accent",
             "\xE9"
             "A");
  DrawHud();
  Font* font = Sprites().FindFont("Test");
  ASSERT_NE(font, nullptr);
  const auto bound = LinesWith("SetVertexBuffers");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_NE(bound[0].find("[" + Recorder().NameOf(font->cntGlyphs_[233].pVertexBuffer_) + "/"), std::string::npos)
      << bound[0];
  // The accented glyph advances 24 / 32 of a line: 27 pixels.
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1][0], 27 + kPenToQuadX, 1e-3);
}

// A character the font does not list has no quad and no advance: it is skipped.
TEST_F(SpriteHudTest, CharactersTheFontDoesNotListAreSkipped) {
  AddHudText("Gap", "AzA");
  DrawHud();
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NEAR(positions[1][0] - positions[0][0], 18.0f, 1e-3);
}

// Elements given a font no level, menu or archetype names after their level started: skipped,
// reported once per object, naming the font and who named it.
TEST_F(SpriteHudTest, AnUncachedFontIsSkippedWithOneLineForEachObjectTheFirstTime) {
  DrawHud();
  for (const char* name : {"Late", "Later"}) *AddHudText(name, "AA")->GetHandle<std::string>("Font") = "Other";
  testing::internal::CaptureStdout();
  Sprites().DrawHUD(Device(), 1280, 720);
  Sprites().DrawHUD(Device(), 1280, 720);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "SpriteManager: font \"Other\" was not loaded with its level (named by the \"SpriteHUD\" \"Font\" of "
            "object \"Late\" in level \"Arena\"); not drawn\n"
            "SpriteManager: font \"Other\" was not loaded with its level (named by the \"SpriteHUD\" \"Font\" of "
            "object \"Later\" in level \"Arena\"); not drawn\n");
  EXPECT_EQ(Draws(), 0u);
}

// One image alignment row: letters and anchor, and the "gPosition" it gives.
struct ImageAlignment {
  const char* name;
  char horizontal, vertical;
  double x, y;
  float positionX, positionY;
};

void PrintTo(const ImageAlignment& row, std::ostream* out) { *out << row.name; }

class SpriteHudImageAlignmentTest : public SpriteHudTest, public ::testing::WithParamInterface<ImageAlignment> {
 protected:
  void SetUp() override {
    SpriteHudTest::SetUp();
    WriteImage("Assets/Sprites/Panel.png", 64, 32);
  }
};

TEST_P(SpriteHudImageAlignmentTest, OffsetsTheQuadCentreByHalfItsSide) {
  const ImageAlignment& row = GetParam();
  AddHudImage("Panel", "Panel.png", row.horizontal, row.vertical, row.x, row.y);
  DrawHud();
  const auto positions = PositionsAtDraws();
  ASSERT_EQ(positions.size(), 1u);
  EXPECT_FLOAT_EQ(positions[0][0], row.positionX);
  EXPECT_FLOAT_EQ(positions[0][1], row.positionY);
  EXPECT_EQ(positions[0][2], 0.0f);
  EXPECT_EQ(positions[0][3], 1.0f);
  EXPECT_EQ(Writes("gSpriteWidth").at(0).at(0), 64.0f);
  EXPECT_EQ(Writes("gSpriteHeight").at(0).at(0), 32.0f);
  EXPECT_EQ(Writes("gWidthPercentage").at(0).at(0), 0.5f);
  EXPECT_EQ(LinesWith("EffectApply").at(0).find("SpriteHUDTech") != std::string::npos, true);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpriteHudImageAlignmentTest,
    ::testing::Values(ImageAlignment{"LeftAddsOne", 'L', 'C', 0.25, 0, 1.25f, 0},
                      ImageAlignment{"RightTakesOne", 'R', 'C', 0.25, 0, -0.75f, 0},
                      ImageAlignment{"CentreLeavesTheAnchor", 'C', 'C', 0.25, 0, 0.25f, 0},
                      ImageAlignment{"OtherLettersLeaveTheAnchor", 'Q', 'Q', 0.25, 0.5, 0.25f, 0.5f},
                      ImageAlignment{"TopTakesOne", 'C', 'T', 0, 0, 0, -1},
                      ImageAlignment{"BottomAddsOne", 'c', 'b', 0, 0, 0, 1},
                      ImageAlignment{"LowerCaseLeftTop", 'l', 't', 0.25, 0, 1.25f, -1}),
    [](const ::testing::TestParamInfo<ImageAlignment>& param) { return std::string(param.param.name); });

// (u, v) through a row-vector texture matrix.
XMFLOAT2 MapUv(const XMMATRIX& m, float u, float v) {
  return XMFLOAT2(u * m.r[0].f[0] + v * m.r[1].f[0] + m.r[3].f[0], u * m.r[0].f[1] + v * m.r[1].f[1] + m.r[3].f[1]);
}

void AddTextureTransform(const DataHandle<Database>& hud, double translateU, double scaleU) {
  Database& object = *hud->GetParent();
  DataHandle<Database> transform = object.Add<Database>("TextureTransform");
  transform->Add<double>(translateU, "translateU");
  transform->Add<double>(0.0, "translateV");
  transform->Add<double>(scaleU, "scaleU");
  transform->Add<double>(1.0, "scaleV");
}

struct ScrollCase {
  double translateU, scaleU;
  XMFLOAT2 origin, corner;  // where (0, 0) and (1, 1) go
};

class SpriteHudScrollTest : public SpriteHudTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  void SetUp() override {
    SpriteHudTest::SetUp();
    WriteImage("Assets/Sprites/Clouds.png", 32, 32);
  }
};

TEST_P(SpriteHudScrollTest, TheTextureTransformScalesThenTranslates) {
  AddTextureTransform(AddHudImage("Sky", "Clouds.png"), GetParam().translateU, GetParam().scaleU);
  DrawHud();
  ASSERT_EQ(Draws(), 1u);
  EXPECT_NE(LinesWith("EffectApply").at(0).find("SpriteHUDScrollTech"), std::string::npos);
  const XMMATRIX m = MatrixVariable("gTexTransform");
  const XMFLOAT2 origin = MapUv(m, 0, 0), corner = MapUv(m, 1, 1);
  EXPECT_FLOAT_EQ(origin.x, GetParam().origin.x);
  EXPECT_FLOAT_EQ(origin.y, GetParam().origin.y);
  EXPECT_FLOAT_EQ(corner.x, GetParam().corner.x);
  EXPECT_FLOAT_EQ(corner.y, GetParam().corner.y);
}

INSTANTIATE_TEST_SUITE_P(Transforms, SpriteHudScrollTest,
                         ::testing::Values(ScrollCase{0.5, 1, {0.5f, 0}, {1.5f, 1}}, ScrollCase{0, 2, {0, 0}, {2, 1}}));

// An image without a transform of its own keeps the matrix the last one set.
TEST_F(SpriteHudTest, TheSecondImageWithoutATransformKeepsTheFirstOnes) {
  WriteImage("Assets/Sprites/Clouds.png", 32, 32);
  AddTextureTransform(AddHudImage("Sky", "Clouds.png"), 0.5, 1);
  AddHudImage("Panel", "Clouds.png");
  DrawHud();
  const auto applied = LinesWith("EffectApply");
  ASSERT_EQ(applied.size(), 2u);
  EXPECT_NE(applied[0].find("SpriteHUDScrollTech"), std::string::npos);
  EXPECT_NE(applied[1].find("SpriteHUDTech/"), std::string::npos);
  EXPECT_EQ(LinesWith("gTexTransform").size(), 1u);
  EXPECT_FLOAT_EQ(MapUv(MatrixVariable("gTexTransform"), 0, 0).x, 0.5f);
}

}  // namespace
}  // namespace graphics_test
