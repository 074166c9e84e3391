// The renderer's frame on the GL device (llvmpipe): fog, the glow post effect, the HUD over the scene and
// the scene over a menu, read back from the composed frame in a copy of the game's working folder.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "RendererGlFixture.h"
#include "Support/SceneObjects.h"
#include "Support/WorkingFolder.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using gpu::test::Near;
using gpu::test::Rgba;
namespace so = scene_objects;

constexpr unsigned kWidth = 640, kHeight = 360;

// A 640 x 360 window drawing a 640 x 360 frame, so the composition maps one texel to one pixel.
class FrameGlTest : public RendererGlTest {
 protected:
  FrameGlTest() : RendererGlTest(kWidth, kHeight) {}

  // Starts the renderer with the scene effects and an empty level "Arena" seen from `eye` along +z.
  DataHandle<Database> StartScene(XMFLOAT3 eye = {0, 0, 0}) {
    renderer_ = std::make_unique<D3D10::DirectX10Interface>(kWidth, kHeight);
    EXPECT_TRUE(renderer_->Init(window_));
    Deliver();
    bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string("640x360")));
    bus_->SendImmediate("LoadShaders");
    DataHandle<Database> level = so::AddLevel(*root_, "Arena");
    so::AddMainCamera(level, eye, {0, 0, 1});
    so::AddDirectionalLight(level, "Sun", {0, -0.5f, 1});
    *root_->GetHandle<bool>("isGamePaused") = false;
    return level;
  }

  // Announces the level, then runs `frames` frames.
  void Run(const DataHandle<Database>& level, int frames) {
    so::AnnounceLevel(*bus_, level, "Arena");
    for (int i = 0; i < frames; ++i) {
      renderer_->Update(0.016f);
      renderer_->Render(0.016f);
    }
    ASSERT_FALSE(renderer_->IsMinimized());
  }

  // The colour at (x, y), rows from the top. The composed frame's alpha is the HUD's (the HUD
  // pass's blend keeps the source alpha), so frames are compared by colour alone.
  static Rgba At(const std::vector<Rgba>& pixels, unsigned x, unsigned y) {
    Rgba pixel = pixels.at(y * kWidth + x);
    pixel[3] = 0;
    return pixel;
  }

  // Runs `frames` more frames of the level already announced.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      renderer_->Update(0.016f);
      renderer_->Render(0.016f);
    }
  }

  // The largest difference in any colour channel between `a` and `b` over the pixels `box`
  // (left, top, right, bottom; right and bottom excluded).
  static int LargestDifference(const std::vector<Rgba>& a, const std::vector<Rgba>& b, std::array<unsigned, 4> box) {
    int largest = 0;
    for (unsigned y = box[1]; y < box[3]; ++y)
      for (unsigned x = box[0]; x < box[2]; ++x)
        for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(At(a, x, y)[c]) - int(At(b, x, y)[c])));
    return largest;
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
};

// Moves `object` to `position`: the renderer reads the transform every frame.
void MoveTo(const DataHandle<Database>& object, XMFLOAT3 position) {
  DataHandle<Database> transform = object.GetHandle<Database>("Transform");
  *transform.GetHandle<double>("PositionX") = position.x;
  *transform.GetHandle<double>("PositionY") = position.y;
  *transform.GetHandle<double>("PositionZ") = position.z;
}

const std::vector<Rgba> kBlackFrame = std::vector<Rgba>(kWidth * kHeight, Rgba{0, 0, 0, 0});
constexpr std::array<unsigned, 4> kWholeFrame = {0, 0, kWidth, kHeight};
// The box's face at the centre and its halo, with room to spare.
constexpr std::array<unsigned, 4> kAroundTheCentre = {200, 60, 440, 300};
constexpr XMFLOAT3 kCentre = {0, 0, 10}, kOutOfView = {60, 0, 10};

TEST_F(FrameGlTest, FarObjectTakesTheFogColour) {
  DataHandle<Database> level = StartScene();
  // 420 units away: past the fog's start (50) and range (300), wholly fogged.
  so::AddMeshObject(level, "Far", "Box.mesh", {0, 0, 420}, {100, 100, 1}, {1, 0.2f, 0.2f, 1});
  so::AddMeshObject(level, "Near", "Box.mesh", {0, -2.5f, 10}, {1, 1, 1}, {1, 0.2f, 0.2f, 1});
  Run(level, 2);
  const std::vector<Rgba> frame = ReadFrame();
  ASSERT_EQ(frame.size(), kWidth * kHeight);
  EXPECT_TRUE(Near(At(frame, 320, 180), {120, 120, 144, 0}, 3));
  // Beside the far object there is nothing: the cleared black, unfogged.
  EXPECT_TRUE(Near(At(frame, 320, 10), {0, 0, 0, 0}, 3));
  // A near object (below the centre) keeps its own colour: red dominates.
  const Rgba near = At(frame, 320, 294);
  EXPECT_GT(near[0], near[2] + 40) << int(near[0]) << " " << int(near[1]) << " " << int(near[2]);
}

TEST_F(FrameGlTest, GlowingObjectLightsTheGlowMapAndItsSurroundings) {
  DataHandle<Database> level = StartScene();
  // A 2 x 2 x 2 box 10 ahead: its front face spans about 96 pixels around the centre.
  DataHandle<Database> box = so::AddMeshObject(level, "Ember", "Box.mesh", {0, 0, 10}, {2, 2, 2}, {0, 0, 0.3f, 1});
  // The glow pass tints the object's texture with its glow colour (the scene pass draws it untextured).
  box.GetHandle<Database>("Mesh")->Add<std::string>("Asphalt.jpg", "TextureName");
  Run(level, 1);
  const unsigned besideX = 320 + 48 + 8;  // eight pixels right of the face's edge
  const Rgba plain = At(ReadFrame(), besideX, 180);
  so::AddGlow(box, {1, 0, 0});
  for (int i = 0; i < 3; ++i) {
    renderer_->Update(0.016f);
    renderer_->Render(0.016f);
  }
  const std::vector<Rgba> glowMap = Read(renderer_->CurrentGlowTexture()->GetColorTexture());
  const Rgba centre = At(glowMap, 320, 180);
  EXPECT_GT(centre[0], 40);
  EXPECT_LT(centre[1], 5);
  EXPECT_LT(centre[2], 5);
  EXPECT_LT(At(glowMap, 20, 20)[0], 3);
  const std::vector<Rgba> frame = ReadFrame();
  const Rgba glowing = At(frame, besideX, 180);
  EXPECT_GT(int(glowing[0]), int(plain[0]) + 15)
      << int(plain[0]) << " -> " << int(glowing[0]) << " centre " << int(centre[0]);
  EXPECT_LT(int(glowing[1]), int(plain[1]) + 3);
  // Far from the box the frame stays as it was.
  EXPECT_TRUE(Near(At(frame, 20, 20), {0, 0, 0, 0}, 3));
}

// The glow a moving object leaves behind fades by a fixed factor each frame; held in 8 bits a
// channel it must still reach nothing, not stop a step or two above it, within a second.
TEST_F(FrameGlTest, GlowLeftBehindFadesBackToTheBackgroundWithinASecond) {
  DataHandle<Database> level = StartScene();
  // A lit wall behind, so the background is not the cleared black; the box starts out of view.
  so::AddMeshObject(level, "Wall", "Box.mesh", {0, 0, 30}, {100, 100, 1}, {0.2f, 0.2f, 0.6f, 1});
  DataHandle<Database> box = so::AddMeshObject(level, "Ember", "Box.mesh", kOutOfView, {2, 2, 2}, {0, 0, 0.3f, 1});
  box.GetHandle<Database>("Mesh")->Add<std::string>("Asphalt.jpg", "TextureName");
  so::AddGlow(box, {1, 0, 0});
  Run(level, 1);
  const std::vector<Rgba> background = ReadFrame();
  ASSERT_EQ(background.size(), kWidth * kHeight);

  MoveTo(box, kCentre);
  Frames(30);
  ASSERT_GT(LargestDifference(Read(renderer_->CurrentGlowTexture()->GetColorTexture()), kBlackFrame, kAroundTheCentre),
            40)
      << "the box's glow";

  MoveTo(box, kOutOfView);
  Frames(60);
  EXPECT_LE(LargestDifference(ReadFrame(), background, kAroundTheCentre), 1);
  for (RenderTexture* map : {renderer_->CurrentGlowTexture(), renderer_->PreviousGlowTexture()})
    EXPECT_EQ(LargestDifference(Read(map->GetColorTexture()), kBlackFrame, kAroundTheCentre), 0);
}

// The glow carried from frame to frame stays in the level it was drawn in: the next level's maps
// start black, and its first frame shows none of it.
TEST_F(FrameGlTest, NewLevelStartsWithEmptyGlowMaps) {
  DataHandle<Database> arena = StartScene();
  DataHandle<Database> box = so::AddMeshObject(arena, "Ember", "Box.mesh", kCentre, {2, 2, 2}, {0, 0, 0.3f, 1});
  box.GetHandle<Database>("Mesh")->Add<std::string>("Asphalt.jpg", "TextureName");
  so::AddGlow(box, {1, 0, 0});
  Run(arena, 10);
  for (RenderTexture* map : {renderer_->CurrentGlowTexture(), renderer_->PreviousGlowTexture()})
    ASSERT_GT(LargestDifference(Read(map->GetColorTexture()), kBlackFrame, kWholeFrame), 40) << "the arena's glow";

  // The next level has nothing in view: its frames are the cleared black.
  DataHandle<Database> next = so::AddLevel(*root_, "Orchard");
  so::AddMainCamera(next, {0, 0, 0}, {0, 0, 1});
  so::AnnounceLevel(*bus_, next, "Orchard");
  for (RenderTexture* map : {&renderer_->GlowTextureA(), &renderer_->GlowTextureB()})
    EXPECT_EQ(LargestDifference(Read(map->GetColorTexture()), kBlackFrame, kWholeFrame), 0);
  Frames(1);
  EXPECT_EQ(LargestDifference(ReadFrame(), kBlackFrame, kWholeFrame), 0);
}

// A HUD image over the whole screen, white at half its opacity: each channel of the frame is half
// white and half the scene. (Weighing the HUD's colour by its opacity twice gives a quarter white.)
TEST_F(FrameGlTest, AHalfOpaqueHudImageBlendsOverTheSceneByItsOpacityOnce) {
  DataHandle<Database> level = StartScene();
  so::AddMeshObject(level, "Wall", "Box.mesh", {0, 0, 5}, {100, 100, 1}, {0.1f, 1, 0.1f, 1});
  const std::vector<unsigned char> white(8 * 8 * 4, 255);
  ASSERT_NE(stbi_write_png("Assets/Sprites/White.png", 8, 8, 4, white.data(), 8 * 4), 0);
  DataHandle<Database> image = so::AddObject(level, "Veil", {0, 0, 0})->Add<Database>("SpriteHUD");
  image->Add<int>(0, "IsText");
  image->Add<std::string>("White.png", "ImageFileName");
  image->Add<double>(1.0, "Width");
  // Drawn at no opacity at first (nothing at all), so the first frame is the scene alone.
  DataHandle<XMFLOAT4> colour = image->Add<XMFLOAT4>(XMFLOAT4(1, 1, 1, 0), "Color");
  image->Add<char>('C', "HorizontalAlignment");
  image->Add<char>('C', "VerticalAlignment");
  image->Add<double>(0.0, "ScreenPositionX");
  image->Add<double>(0.0, "ScreenPositionY");
  Run(level, 1);
  const Rgba scene = At(ReadFrame(), 320, 180);
  ASSERT_GT(scene[1], 60) << "the lit wall";
  *colour = XMFLOAT4(1, 1, 1, 0.5f);
  renderer_->Update(0.016f);
  renderer_->Render(0.016f);
  const Rgba veiled = At(ReadFrame(), 320, 180);
  for (int c = 0; c < 3; ++c)
    EXPECT_NEAR(veiled[c], 127.5 + scene[c] / 2.0, 3.0) << "channel " << c << ": the scene's " << int(scene[c]);
}

TEST_F(FrameGlTest, SceneOverMenuSitsInItsHalfSizeRectangleOverTheHud) {
  DataHandle<Database> level = StartScene();
  // A wall filling the view: the whole scene texture is lit green.
  so::AddMeshObject(level, "Wall", "Box.mesh", {0, 0, 5}, {100, 100, 1}, {0.1f, 1, 0.1f, 1});
  *root_->GetHandle<Database>("GlobalVariables").GetHandle<double>("DrawSceneOverMenu") = 1.0;
  Run(level, 1);
  const std::vector<Rgba> frame = ReadFrame();
  // Half size, moved right by a tenth and down by three tenths: x 192..512, y 144..324.
  const Rgba inside = At(frame, 352, 234);
  EXPECT_GT(inside[1], 60);
  EXPECT_GT(inside[1], inside[0] + 30);
  for (auto [x, y] : {std::pair{196u, 148u}, {508u, 148u}, {196u, 320u}, {508u, 320u}})
    EXPECT_TRUE(Near(At(frame, x, y), inside, 12)) << x << "," << y;
  // Outside it the HUD covers the screen: cleared, fully transparent black.
  for (auto [x, y] : {std::pair{188u, 234u}, {516u, 234u}, {352u, 140u}, {352u, 328u}, {10u, 10u}})
    EXPECT_TRUE(Near(At(frame, x, y), {0, 0, 0, 0}, 1)) << x << "," << y;
}

}  // namespace
}  // namespace graphics_test
