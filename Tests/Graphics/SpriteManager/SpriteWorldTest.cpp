// The world pass on the recording device: text frames, where glyph corners land, and what the pass requires.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Graphics/ContentObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SpriteManager/TextFrame.h"
#include "SpriteRecordingFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

// (x, y, 0, 1) x m, divided by w.
XMFLOAT3 Place(const XMMATRIX& m, float x, float y) {
  float out[4];
  for (int c = 0; c < 4; ++c) out[c] = x * m.r[0].f[c] + y * m.r[1].f[c] + m.r[3].f[c];
  return XMFLOAT3(out[0] / out[3], out[1] / out[3], out[2] / out[3]);
}

void ExpectVector(const Vector4& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-6);
  EXPECT_NEAR(v.y, y, 1e-6);
  EXPECT_NEAR(v.z, z, 1e-6);
  EXPECT_EQ(v.w, 0.0f);
}

#define EXPECT_POINT(p, ex, ey, ez) \
  do {                              \
    EXPECT_NEAR((p).x, ex, 1e-5);   \
    EXPECT_NEAR((p).y, ey, 1e-5);   \
    EXPECT_NEAR((p).z, ez, 1e-5);   \
  } while (0)

TEST(TextFrameTest, ABillboardFacesTheEyeWithTheCameraUp) {
  const TextFrame frame = BillboardFrame(Vector4(0, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 0, -10, 0));
  ExpectVector(frame.L, 0, 0, -1);
  ExpectVector(frame.R, -1, 0, 0);
  ExpectVector(frame.U, 0, 1, 0);
}

TEST(TextFrameTest, NoRotationGivesTheWorldAxes) {
  const TextFrame frame = RotatedFrame(Vector4(1, 2, 3, 0), 0, 0, 0, XMMatrixIdentity());
  ExpectVector(frame.R, 1, 0, 0);
  ExpectVector(frame.U, 0, 1, 0);
  ExpectVector(frame.L, 0, 0, 1);
  ExpectVector(frame.P, 1, 2, 3);
}

// The relative turns come first (about X, then Y, then Z), the object's rotation last.
TEST(TextFrameTest, RelativeTurnsApplyBeforeTheObjectRotation) {
  const float quarter = 1.5707963f;
  const TextFrame frame = RotatedFrame(Vector4(), 0, quarter, 0, XMMatrixRotationX(quarter));
  // About Y, x goes to -z; then about X, -z goes to +y.
  ExpectVector(frame.R, 0, 1, 0);
}

// An anchor at the eye, or a line of sight along the camera's up: zero R and U, no NaN.
TEST(TextFrameTest, DegenerateBillboardsCollapseWithoutNaN) {
  for (const TextFrame& frame : {BillboardFrame(Vector4(1, 1, 1, 0), Vector4(0, 1, 0, 0), Vector4(1, 1, 1, 0)),
                                 BillboardFrame(Vector4(0, 0, 0, 0), Vector4(0, 1, 0, 0), Vector4(0, 5, 0, 0))}) {
    ExpectVector(frame.R, 0, 0, 0);
    ExpectVector(frame.U, 0, 0, 0);
    const XMMATRIX m = TextMatrix(frame, 1.0f);
    for (const XMVECTOR& row : m.r)
      for (float f : row.f) EXPECT_FALSE(std::isnan(f));
  }
}

class SpriteWorldTest : public SpriteRecordingTest {
 protected:
  void SetUp() override { StartSprites(); }

  // Loads the level, sets the camera's up, runs the world pass alone on a clean log.
  void DrawWorld(Vector4 eye, Vector4 up = Vector4(0, 1, 0, 0), const XMMATRIX& viewProj = XMMatrixIdentity()) {
    CompleteLevel();
    Database& camera = *Level().GetHandle<Database>("CurrentCamera");
    *camera.GetHandle<double>("UpX") = up.x;
    *camera.GetHandle<double>("UpY") = up.y;
    *camera.GetHandle<double>("UpZ") = up.z;
    Recorder().ClearLog();
    Sprites().DrawWorld(Device(), viewProj, eye);
  }
};

// 'A' sits 2 / 32 along R and 4 / 32 down -U from the pen, one unit per line.
TEST_F(SpriteWorldTest, ABillboardedLabelAtTheOriginFacesTheEye) {
  AddWorldText("Label", {0, 0, 0}, true);
  DrawWorld(Vector4(0, 0, -10, 0));
  ASSERT_EQ(Draws(), 1u);
  EXPECT_NE(LinesWith("EffectApply").at(0).find("TextWorldTech"), std::string::npos);
  const XMMATRIX wvp = MatrixVariable("gWVP");
  EXPECT_POINT(Place(wvp, 0, 0), -0.0625f, -0.125f, 0.0f);
  EXPECT_POINT(Place(wvp, 1, 0), -1.0625f, -0.125f, 0.0f);
  EXPECT_POINT(Place(wvp, 0, 1), -0.0625f, -1.125f, 0.0f);
}

TEST_F(SpriteWorldTest, AnUnturnedLabelReadsAlongXWithItsFirstCornerOffsetFromTheAnchor) {
  AddWorldText("Label", {1, 2, 3}, false);
  DrawWorld(Vector4(0, 0, -10, 0));
  ASSERT_EQ(Draws(), 1u);
  const XMMATRIX wvp = MatrixVariable("gWVP");
  EXPECT_POINT(Place(wvp, 0, 0), 1.0625f, 1.875f, 3.0f);
  EXPECT_POINT(Place(wvp, 1, 1), 2.0625f, 0.875f, 3.0f);
}

// The view-projection is applied last.
TEST_F(SpriteWorldTest, TheViewProjectionFollowsTheTextMatrix) {
  AddWorldText("Label", {1, 2, 3}, false);
  DrawWorld(Vector4(0, 0, -10, 0), Vector4(0, 1, 0, 0), XMMatrixScaling(2, 2, 2));
  EXPECT_POINT(Place(MatrixVariable("gWVP"), 0, 0), 2.125f, 3.75f, 6.0f);
}

TEST_F(SpriteWorldTest, TheRelativeOffsetIsInWorldAxesWhateverTheObjectRotation) {
  DataHandle<Database> text = AddWorldText("Label", {5, 0, 0}, false);
  *text->GetHandle<double>("RelativePositionY") = 2.0;
  *Level()
       .GetHandle<Database>("GameObjects")
       ->GetHandle<Database>("Label")
       ->GetHandle<Database>("Transform")
       ->GetHandle<XMMATRIX>("Rotation") = XMMatrixRotationZ(1.5707963f);
  DrawWorld(Vector4(0, 0, -10, 0));
  // The anchor is (5, 2, 0); the text itself is turned: R = (0, 1, 0), U = (-1, 0, 0).
  const XMMATRIX wvp = MatrixVariable("gWVP");
  EXPECT_POINT(Place(wvp, -0.0625f, -0.125f), 5.0f, 2.0f, 0.0f);
}

TEST_F(SpriteWorldTest, AnAnchorAtTheEyeCollapsesEveryGlyphOntoIt) {
  AddWorldText("Label", {0, 0, -10}, true, "AV");
  DrawWorld(Vector4(0, 0, -10, 0));
  ASSERT_EQ(Draws(), 2u);
  const XMMATRIX wvp = MatrixVariable("gWVP");
  for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 1.0f}}) EXPECT_POINT(Place(wvp, x, y), 0.0f, 0.0f, -10.0f);
}

// Only PixelScale sizes the text; the object's scale does not.
TEST_F(SpriteWorldTest, TheObjectScaleDoesNotChangeItsText) {
  AddWorldText("Label", {1, 2, 3}, false);
  DrawWorld(Vector4(0, 0, -10, 0));
  const XMMATRIX unscaled = MatrixVariable("gWVP");
  *Level()
       .GetHandle<Database>("GameObjects")
       ->GetHandle<Database>("Label")
       ->GetHandle<Database>("Transform")
       ->GetHandle<Vector4>("Scale") = Vector4(3, 3, 3, 0);
  Sprites().DrawWorld(Device(), XMMatrixIdentity(), Vector4(0, 0, -10, 0));
  const XMMATRIX scaled = MatrixVariable("gWVP");
  EXPECT_EQ(std::memcmp(&unscaled, &scaled, sizeof(XMMATRIX)), 0);
}

// 'R' ends the advance sum at the anchor, 'B' puts the line's lower edge there.
TEST_F(SpriteWorldTest, RightBottomAlignmentEndsTheLineAtTheAnchor) {
  DataHandle<Database> text = AddWorldText("Label", {0, 0, 0}, false, "AA");
  *text->GetHandle<char>("HorizontalAlignment") = 'r';
  *text->GetHandle<char>("VerticalAlignment") = 'B';
  DrawWorld(Vector4(0, 0, -10, 0));
  ASSERT_EQ(Draws(), 2u);
  // The second 'A' starts half a line before the anchor; the line box's top is one line up.
  EXPECT_POINT(Place(MatrixVariable("gWVP"), -0.0625f, -0.125f), -0.5f, 1.0f, 0.0f);
}

TEST_F(SpriteWorldTest, AlphaZeroHidesTheTextAndNeedsNoFurtherKeys) {
  DataHandle<Database> text = AddWorldText("Label", {0, 0, 0}, true);
  text->Add<XMFLOAT4>(XMFLOAT4(1, 1, 1, 0), "Color");
  for (const char* key : {"Font", "Message", "IsBillboarded", "HorizontalAlignment", "RelativePositionX"})
    text->Remove(key);
  text->Add<std::string>("Test", "Font");  // still needed to load the level
  DrawWorld(Vector4(0, 0, -10, 0));
  EXPECT_EQ(Draws(), 0u);
  EXPECT_TRUE(Writes("gColor").empty());
  EXPECT_TRUE(FailedChecks().empty());
}

// Every frame, also without world text.
TEST_F(SpriteWorldTest, ALevelWithoutACurrentCameraFailsTheCheck) {
  CompleteLevel();
  Level().Remove("CurrentCamera");
  Sprites().DrawWorld(Device(), XMMatrixIdentity(), Vector4(0, 0, -10, 0));
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0], "A camera is needed for world text calculations");
}

TEST_F(SpriteWorldTest, AVisibleTextWithoutAlignmentFailsTheCheck) {
  AddWorldText("Label", {0, 0, 0}, true)->Remove("VerticalAlignment");
  DrawWorld(Vector4(0, 0, -10, 0));
  ASSERT_EQ(FailedChecks().size(), 1u);
  EXPECT_EQ(FailedChecks()[0],
            "All text must have a vertical and horizontal alignment setting (no char \"VerticalAlignment\" in the "
            "\"SpriteWorld\" of object \"Label\" in level \"Arena\")");
  EXPECT_EQ(Draws(), 0u);
}

// A world image, which level files may hold, is passed over with one line for its object; the
// texts around it are drawn, frame after frame.
TEST_F(SpriteWorldTest, AWorldImageIsPassedOverWithOneLine) {
  ASSERT_TRUE(WriteImage("Assets/Sprites/Sign.png", 8, 8));
  DataHandle<Database> image = scene_->AddObject("Sign", 1.0f, 0.0f, 0.0f)->Add<Database>("SpriteWorld");
  image->Add<int>(0, "IsText");
  image->Add<std::string>("Sign.png", "ImageFileName");
  image->Add<XMFLOAT4>(XMFLOAT4(1, 1, 1, 1), "Color");
  AddWorldText("Label", {0, 0, 0}, true);
  testing::internal::CaptureStdout();
  DrawWorld(Vector4(0, 0, -10, 0));
  Sprites().DrawWorld(Device(), XMMatrixIdentity(), Vector4(0, 0, -10, 0));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "SpriteManager: object \"Sign\" in level \"Arena\": its \"SpriteWorld\" is an image, which is not drawn; "
            "only world text is\n");
  EXPECT_EQ(Draws(), 2u);  // the label's one glyph, in each frame
  EXPECT_TRUE(FailedChecks().empty());
}

// Each mistake the world text's reader refuses, from its tables, in a turned text (every part
// read): the text is not drawn, with one line for its object however many frames pass, and the
// database prints nothing of its own. The other texts are drawn.
TEST_F(SpriteWorldTest, EachBrokenKeyIsRefusedOnceAndTheOtherTextsAreDrawn) {
  const content::Reader& reader = content::kWorldTextReader;
  AddWorldText("Other", {1, 0, 0}, false);
  int index = 0;
  for (const ContentBreak& broken : BreaksOf(reader, true)) {
    SCOPED_TRACE(broken.Name());
    const std::string name = "Label" + std::to_string(index++);
    AddWorldText(name, {0, 0, 0}, false);
    DataHandle<Database> object = Level().GetHandle<Database>("GameObjects")->GetHandle<Database>(name);
    AddReaderParts(*object, reader);
    broken.Apply(*object);
    testing::internal::CaptureStdout();
    DrawWorld(Vector4(0, 0, -10, 0));
    Sprites().DrawWorld(Device(), XMMatrixIdentity(), Vector4(0, 0, -10, 0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ArenaLine(broken, reader, name));
    EXPECT_EQ(Draws(), 2u);  // the other text's one glyph, in each frame
    Level().GetHandle<Database>("GameObjects")->Remove(name);
  }
  EXPECT_TRUE(FailedChecks().empty());
}

}  // namespace
}  // namespace graphics_test
