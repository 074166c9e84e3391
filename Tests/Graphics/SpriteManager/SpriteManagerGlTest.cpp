// Sprites and text on the GL device (llvmpipe): HUD text in each corner, a scrolling image and a billboarded
// label, read back from the HUD texture in a copy of the game's working folder.
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <tuple>

#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RendererGlFixture.h"
#include "SpriteTestImages.h"
#include "Support/SceneObjects.h"
#include "Support/WorkingFolder.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using gpu::test::Rgba;
namespace so = scene_objects;

constexpr unsigned kWidth = 640, kHeight = 360;

bool Lit(const Rgba& pixel) { return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200; }
bool Dark(const Rgba& pixel) { return pixel[0] < 40 && pixel[1] < 40 && pixel[2] < 40; }

std::string Text(const Rgba& pixel) {
  return std::to_string(pixel[0]) + "," + std::to_string(pixel[1]) + "," + std::to_string(pixel[2]) + "," +
         std::to_string(pixel[3]);
}

class SpriteGlTest : public RendererGlTest {
 protected:
  SpriteGlTest() : RendererGlTest(kWidth, kHeight) {}

  // The renderer drawing 640 x 360 and an empty level "Arena" seen from the origin along +z.
  void StartLevel() {
    renderer_ = std::make_unique<D3D10::DirectX10Interface>(kWidth, kHeight);
    ASSERT_TRUE(renderer_->Init(window_));
    Deliver();
    bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string("640x360")));
    level_ = so::AddLevel(*root_, "Arena");
    so::AddMainCamera(level_, {0, 0, 0}, {0, 0, 1});
    *root_->GetHandle<bool>("isGamePaused") = false;
  }

  // Announces the level once, then draws one frame and reads the HUD texture back.
  std::vector<Rgba> Frame() {
    if (!announced_) so::AnnounceLevel(*bus_, level_, "Arena");
    announced_ = true;
    renderer_->Update(0.016f);
    renderer_->Render(0.016f);
    EXPECT_FALSE(renderer_->IsMinimized());
    return Read(renderer_->HudTexture().GetColorTexture());
  }

  static Rgba At(const std::vector<Rgba>& pixels, float x, float y) {
    return pixels.at(static_cast<size_t>(y) * kWidth + static_cast<size_t>(x));
  }

  // A white text element in the game's font.
  DataHandle<Database> AddText(const std::string& object, const std::string& component, const std::string& message,
                               double pixelScale) {
    DataHandle<Database> text = so::AddObject(level_, object, {0, 0, 0})->Add<Database>(component);
    text->Add<int>(1, "IsText");
    text->Add<std::string>("DejaVuSans", "Font");
    text->Add<std::string>(message, "Message");
    text->Add<double>(pixelScale, "PixelScale");
    text->Add<XMFLOAT4>(XMFLOAT4(1, 1, 1, 1), "Color");
    return text;
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  DataHandle<Database> level_;
  bool announced_ = false;
};

struct Corner {
  const char* name;
  char horizontal, vertical;
  double x, y;
};

void PrintTo(const Corner& corner, std::ostream* out) { *out << corner.name; }

class SpriteGlCornerTest : public SpriteGlTest, public ::testing::WithParamInterface<Corner> {};

// "II" a fifth of the height high: the first stem is lit, the gap between the letters is not.
TEST_P(SpriteGlCornerTest, HudTextAppearsInItsCornerAndIsReadable) {
  const Corner& corner = GetParam();
  StartLevel();
  DataHandle<Database> text = AddText("Label", "SpriteHUD", "II", 0.2);
  text->Add<char>(corner.horizontal, "HorizontalAlignment");
  text->Add<char>(corner.vertical, "VerticalAlignment");
  text->Add<double>(corner.x, "ScreenPositionX");
  text->Add<double>(corner.y, "ScreenPositionY");
  const std::vector<Rgba> hud = Frame();
  ASSERT_EQ(hud.size(), kWidth * kHeight);

  const Font* font = renderer_->Sprites().FindFont("DejaVuSans");
  ASSERT_NE(font, nullptr);
  const FontGlyph& i = font->GlyphOf('I');
  const float fs = 0.2f * kHeight;
  const float lineWidth = 2 * i.xadvance * fs;
  const float left = corner.horizontal == 'L' ? 0.0f : kWidth - lineWidth;
  const float top = corner.vertical == 'T' ? 0.0f : kHeight - fs;
  const float stemX = left + (i.xoffset + i.width * 0.5f) * fs;
  const float stemY = top + (i.yoffset + i.height * 0.5f) * fs;
  // Halfway between the two stems (a glyph's box also holds the empty margin round its ink).
  const float gapX = stemX + i.xadvance * fs * 0.5f;
  EXPECT_TRUE(Lit(At(hud, stemX, stemY))) << Text(At(hud, stemX, stemY));
  EXPECT_TRUE(Lit(At(hud, stemX + i.xadvance * fs, stemY)));
  EXPECT_TRUE(Dark(At(hud, gapX, stemY))) << Text(At(hud, gapX, stemY));
  // Nowhere else: the middle of the screen and the opposite corner stay clear.
  EXPECT_TRUE(Dark(At(hud, kWidth / 2, kHeight / 2)));
  EXPECT_TRUE(Dark(At(hud, kWidth - 1 - stemX, kHeight - 1 - stemY)));
}

INSTANTIATE_TEST_SUITE_P(Corners, SpriteGlCornerTest,
                         ::testing::Values(Corner{"TopLeft", 'L', 'T', -1, -1}, Corner{"TopRight", 'R', 'T', 1, -1},
                                           Corner{"BottomLeft", 'L', 'B', -1, 1},
                                           Corner{"BottomRight", 'R', 'B', 1, 1}),
                         [](const ::testing::TestParamInfo<Corner>& param) { return std::string(param.param.name); });

// A screen-wide image, red on its left half and blue on its right, scrolled by half its width.
TEST_F(SpriteGlTest, AScrollingImageMovesBetweenTwoFrames) {
  StartLevel();
  ASSERT_TRUE(WriteImage("Assets/Sprites/Halves.png", 64, 64,
                         [](int x, int) { return x < 32 ? PackRgba(255, 0, 0, 255) : PackRgba(0, 0, 255, 255); }));
  DataHandle<Database> object = so::AddObject(level_, "Sky", {0, 0, 0});
  DataHandle<Database> image = object->Add<Database>("SpriteHUD");
  image->Add<int>(0, "IsText");
  image->Add<std::string>("Halves.png", "ImageFileName");
  image->Add<double>(1.0, "Width");
  image->Add<XMFLOAT4>(XMFLOAT4(1, 1, 1, 1), "Color");
  image->Add<char>('C', "HorizontalAlignment");
  image->Add<char>('C', "VerticalAlignment");
  image->Add<double>(0.0, "ScreenPositionX");
  image->Add<double>(0.0, "ScreenPositionY");
  DataHandle<Database> transform = object->Add<Database>("TextureTransform");
  DataHandle<double> translateU = transform->Add<double>(0.0, "translateU");
  transform->Add<double>(0.0, "translateV");
  transform->Add<double>(1.0, "scaleU");
  transform->Add<double>(1.0, "scaleV");

  const std::vector<Rgba> before = Frame();
  EXPECT_TRUE(gpu::test::Near(At(before, 160, 180), {255, 0, 0, 255}, 3)) << Text(At(before, 160, 180));
  EXPECT_TRUE(gpu::test::Near(At(before, 480, 180), {0, 0, 255, 255}, 3)) << Text(At(before, 480, 180));
  // Half a width on: each half shows the other colour, and the image repeats past its edge.
  *translateU = 0.5;
  const std::vector<Rgba> after = Frame();
  EXPECT_TRUE(gpu::test::Near(At(after, 160, 180), {0, 0, 255, 255}, 3)) << Text(At(after, 160, 180));
  EXPECT_TRUE(gpu::test::Near(At(after, 480, 180), {255, 0, 0, 255}, 3)) << Text(At(after, 480, 180));
}

// The centre of the lit pixels, or (-1, -1) when none is lit.
XMFLOAT2 LitCentre(const std::vector<Rgba>& pixels) {
  double sx = 0, sy = 0, n = 0;
  for (unsigned y = 0; y < kHeight; ++y)
    for (unsigned x = 0; x < kWidth; ++x)
      if (Lit(pixels[y * kWidth + x])) sx += x, sy += y, n += 1;
  if (n == 0) return XMFLOAT2(-1, -1);
  return XMFLOAT2(float(sx / n), float(sy / n));
}

// Where the renderer's camera puts a world point, in pixels from the top-left corner.
XMFLOAT2 OnScreen(const D3D10::DirectX10Interface& renderer, XMFLOAT3 p) {
  const XMMATRIX m = renderer.GetView() * renderer.GetProjection();
  float c[4];
  for (int i = 0; i < 4; ++i) c[i] = p.x * m.r[0].f[i] + p.y * m.r[1].f[i] + p.z * m.r[2].f[i] + m.r[3].f[i];
  return XMFLOAT2((c[0] / c[3] + 1) * 0.5f * kWidth, (1 - c[1] / c[3]) * 0.5f * kHeight);
}

TEST_F(SpriteGlTest, ABillboardedLabelFollowsItsObject) {
  StartLevel();
  DataHandle<Database> label = AddText("Tag", "SpriteWorld", "HH", 1.0);
  for (const char* key : {"RelativePositionX", "RelativePositionY", "RelativePositionZ"}) label->Add<double>(0.0, key);
  label->Add<int>(1, "IsBillboarded");
  label->Add<char>('C', "HorizontalAlignment");
  label->Add<char>('C', "VerticalAlignment");
  Database& position =
      *level_.GetHandle<Database>("GameObjects")->GetHandle<Database>("Tag")->GetHandle<Database>("Transform");

  XMFLOAT2 previous{0, 0};
  for (XMFLOAT3 at : {XMFLOAT3{-3, 1, 12}, XMFLOAT3{3, -1, 12}}) {
    *position.GetHandle<double>("PositionX") = at.x;
    *position.GetHandle<double>("PositionY") = at.y;
    *position.GetHandle<double>("PositionZ") = at.z;
    const std::vector<Rgba> hud = Frame();
    const XMFLOAT2 lit = LitCentre(hud), expected = OnScreen(*renderer_, at);
    EXPECT_NEAR(lit.x, expected.x, 6.0f) << at.x;
    EXPECT_NEAR(lit.y, expected.y, 6.0f) << at.y;
    if (previous.x != 0) {
      EXPECT_GT(std::fabs(lit.x - previous.x), 100.0f);
    }
    previous = lit;
  }
}

// A white label with another just in front of it, a little to the side, so that the nearer one's
// fringes lie over the farther one's letters. Every texel of the HUD texture holds its colour
// weighed by its opacity, as the composition reads it: white text is nowhere brighter than it is
// opaque. (An edge drawn over letters that kept only the edge's own opacity would be.)
TEST_F(SpriteGlTest, OverlappingLabelsKeepTheHudColourWeighedByItsOpacity) {
  StartLevel();
  for (const auto& [name, x, z] : {std::tuple{"Far", 0.0, 12.0}, {"Near", 0.15, 11.0}}) {
    DataHandle<Database> label = AddText(name, "SpriteWorld", "HHHH", 1.0);
    label->Add<double>(0.0, "RelativePositionX");
    label->Add<double>(0.0, "RelativePositionY");
    label->Add<double>(0.0, "RelativePositionZ");
    label->Add<int>(1, "IsBillboarded");
    label->Add<char>('C', "HorizontalAlignment");
    label->Add<char>('C', "VerticalAlignment");
    Database& position =
        *level_.GetHandle<Database>("GameObjects")->GetHandle<Database>(name)->GetHandle<Database>("Transform");
    *position.GetHandle<double>("PositionX") = x;
    *position.GetHandle<double>("PositionZ") = z;
  }
  const std::vector<Rgba> hud = Frame();
  int drawn = 0, brighter = 0;
  std::string first;
  for (const Rgba& texel : hud) {
    if (texel[3] > 0) ++drawn;
    if (texel[0] > texel[3] + 2 && brighter++ == 0) first = Text(texel);
  }
  EXPECT_GT(drawn, 2000) << "both labels drawn";
  EXPECT_EQ(brighter, 0) << "first: " << first;
}

}  // namespace
}  // namespace graphics_test
