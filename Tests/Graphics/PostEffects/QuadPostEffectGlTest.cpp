// The post effects on the GL device (llvmpipe): each changes a test image the way its name says,
// and a change of resolution resizes every post effect's render textures.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/VertexRecords.h"
#include "Graphics/RendererGlFixture.h"
#include "PostEffectTargets.h"
#include "Support/EngineGlTest.h"
#include "Support/GpuTestSupport.h"
#include "Support/WorkingFolder.h"

namespace graphics_test {
namespace {

using D3D10::DrawQuadEffect;
using D3D10::EffectRegistry;
using gpu::test::Near;
using gpu::test::Rgba;
using Image = std::vector<Rgba>;

constexpr uint32_t kSize = 64;  // test images are kSize x kSize

Rgba& At(Image& image, uint32_t x, uint32_t y) { return image.at(y * kSize + x); }
const Rgba& At(const Image& image, uint32_t x, uint32_t y) { return image.at(y * kSize + x); }

// An image of one colour, `paint` then changes it pixel by pixel.
Image MakeImage(Rgba fill, const std::function<void(uint32_t x, uint32_t y, Rgba& pixel)>& paint = nullptr) {
  Image image(kSize * kSize, fill);
  if (paint)
    for (uint32_t y = 0; y < kSize; ++y)
      for (uint32_t x = 0; x < kSize; ++x) paint(x, y, At(image, x, y));
  return image;
}

// The quad effect with its ten post effects sized kSize x kSize, the renderer's full-screen quad
// bound, in a copy of the game's working folder (for the effect file and the noise texture).
class PostEffectsGlTest : public gpu::test::EngineGlTest {
 protected:
  void TearDown() override {
    input_.reset();
    EngineGlTest::TearDown();
  }

  void SetUp() override {
    EngineGlTest::SetUp();
    LoadStartUpEffects();
    ASSERT_NE(EffectRegistry::DrawQuadFX, nullptr);
    ASSERT_NE(InputLayouts::PosNormalTex, nullptr);
    for (IPostEffect* effect : EffectRegistry::DrawQuadFX->vecAll_) effect->Init(device_.Get(), kSize, kSize);
    input_ = std::make_unique<RenderTexture>();
    input_->Init(device_.Get(), kSize, kSize, true, gpu::Format::R8G8B8A8_Unorm);
    // clang-format off
    const PosNormalTexVertex quad[4] = {{{-1, 1, 0}, {0, 0, 0}, {0, 0}}, {{-1, -1, 0}, {0, 0, 0}, {0, 1}},
                                        {{1, -1, 0}, {0, 0, 0}, {1, 1}},  {{1, 1, 0}, {0, 0, 0}, {1, 0}}};
    // clang-format on
    const uint32_t indices[6] = {0, 1, 3, 1, 2, 3};
    vb_ = MakeBuffer(quad, sizeof(quad), gpu::BindVertexBuffer);
    ib_ = MakeBuffer(indices, sizeof(indices), gpu::BindIndexBuffer);
  }

  // Runs post effect `index` on `image` and reads its result back.
  Image Run(unsigned index, const Image& image) {
    device_->UpdateSubresource(input_->GetColorTexture(), 0, image.data(), kSize * 4, 0);
    input_->End();  // the blurs read the input's mip chain
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EffectRegistry::DrawQuadFX->WorldViewProj.SetMatrix(identity);
    const uint32_t stride = sizeof(PosNormalTexVertex), offset = 0;
    gpu::Buffer* vbs[1] = {vb_.Get()};
    device_->SetInputLayout(InputLayouts::PosNormalTex);
    device_->SetVertexBuffers(0, 1, vbs, &stride, &offset);
    device_->SetIndexBuffer(ib_.Get(), gpu::Format::R32_Uint, 0);
    device_->SetPrimitiveTopology(gpu::PrimitiveTopology::TriangleList);
    RenderTexture* output = EffectRegistry::DrawQuadFX->vecAll_[index]->Apply(device_.Get(), input_.get());
    EXPECT_NE(output, nullptr);
    return output != nullptr ? ReadPixels(output->GetColorTexture()) : Image{};
  }

  std::unique_ptr<RenderTexture> input_;
  gpu::GpuRef<gpu::Buffer> vb_, ib_;
};

std::string Text(const Rgba& p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

TEST_F(PostEffectsGlTest, GreyScaleGivesEqualChannelsOfTheBrightness) {
  const Image input = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    p = {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>(255 - x * 2), 255};
  });
  const Image out = Run(DrawQuadEffect::GREY_SCALE, input);
  ASSERT_EQ(out.size(), input.size());
  for (size_t i = 0; i < out.size(); i += 37) {
    const double luma = 0.299 * input[i][0] + 0.587 * input[i][1] + 0.114 * input[i][2];
    const uint8_t grey = static_cast<uint8_t>(luma + 0.5);
    EXPECT_TRUE(Near(out[i], {grey, grey, grey, 255}, 1)) << i << ": " << Text(out[i]);
  }
}

TEST_F(PostEffectsGlTest, BlackAndWhiteLeavesOnlyBlackAndWhiteSplitAtHalfBrightness) {
  // A grey ramp from black on the left to white on the right.
  const Image input = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t, Rgba& p) {
    const uint8_t v = static_cast<uint8_t>(x * 255 / (kSize - 1));
    p = {v, v, v, 255};
  });
  const Image out = Run(DrawQuadEffect::BLACK_AND_WHITE, input);
  ASSERT_EQ(out.size(), input.size());
  for (uint32_t x = 0; x < kSize; ++x) {
    const uint8_t expected = At(input, x, 5)[0] >= 128 ? 255 : 0;
    EXPECT_TRUE(Near(At(out, x, 5), {expected, expected, expected, 255}, 0)) << x << ": " << Text(At(out, x, 5));
  }
}

struct ToneCase {
  const char* what;
  unsigned effect;
  Rgba in, out;
};

// Colour tones: sepia warms greys into browns, the hue turns colours by twenty degrees about
// the grey axis (red towards yellow) and leaves greys alone.
TEST_F(PostEffectsGlTest, SepiaAndHueTintByTheirMatrices) {
  const ToneCase cases[] = {
      {"sepia of mid grey", DrawQuadEffect::SEPIA, {128, 128, 128, 255}, {173, 154, 120, 255}},
      {"sepia of black", DrawQuadEffect::SEPIA, {0, 0, 0, 255}, {0, 0, 0, 255}},
      {"sepia of white", DrawQuadEffect::SEPIA, {255, 255, 255, 255}, {255, 255, 239, 255}},
      {"hue of red", DrawQuadEffect::HUE, {255, 0, 0, 255}, {245, 55, 0, 255}},
      {"hue of grey", DrawQuadEffect::HUE, {100, 100, 100, 255}, {100, 100, 100, 255}},
  };
  for (const ToneCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Image out = Run(c.effect, MakeImage(c.in));
    ASSERT_EQ(out.size(), kSize * kSize);
    EXPECT_TRUE(Near(At(out, 20, 40), c.out, 2)) << Text(At(out, 20, 40));
  }
}

// A white spot in the middle of black: the blur spreads it evenly both ways and nowhere far.
TEST_F(PostEffectsGlTest, BlurSpreadsAWhiteSpotEvenlyAround) {
  const Image input = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    if (x >= 30 && x < 34 && y >= 30 && y < 34) p = {255, 255, 255, 255};
  });
  const Image out = Run(DrawQuadEffect::BLUR_AVERAGE, input);
  ASSERT_EQ(out.size(), input.size());
  const int centre = At(out, 31, 31)[0], beside = At(out, 37, 31)[0], below = At(out, 31, 37)[0];
  EXPECT_LT(centre, 200) << "the spot is spread, not kept";
  EXPECT_GT(beside, 5) << "its light reaches pixels that were black";
  EXPECT_GT(below, 5);
  EXPECT_GT(centre, beside);
  EXPECT_NEAR(beside, below, 2) << "as far horizontally as vertically";
  EXPECT_NEAR(beside, At(out, 26, 31)[0], 2) << "as far to the left as to the right";
  EXPECT_TRUE(Near(At(out, 2, 2), {0, 0, 0, 255}, 0)) << "nothing far away";
}

// The glow's passes that combine whole images read each pixel's own texel: with no glow this
// frame, the carried map is last frame's faded by 0.8, and the result is the scene plus twice
// that, pixel for pixel, over patterns whose neighbours all differ.
TEST_F(PostEffectsGlTest, GlowCarriesAndAddsTheGlowMapsPixelForPixel) {
  RenderTexture current, previous;
  current.Init(device_.Get(), kSize, kSize, true, gpu::Format::R8G8B8A8_Unorm);
  previous.Init(device_.Get(), kSize, kSize, true, gpu::Format::R8G8B8A8_Unorm);
  const Image dark = MakeImage({0, 0, 0, 255});
  const Image last = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    p = {static_cast<uint8_t>((x * 37 + y * 11) % 120), static_cast<uint8_t>((x * 5 + y * 29) % 120),
         static_cast<uint8_t>((x * y + x) % 120), 255};
  });
  device_->UpdateSubresource(current.GetColorTexture(), 0, dark.data(), kSize * 4, 0);
  current.End();
  device_->UpdateSubresource(previous.GetColorTexture(), 0, last.data(), kSize * 4, 0);
  previous.End();
  auto& glow = *dynamic_cast<PostEffect_Glow*>(EffectRegistry::DrawQuadFX->vecAll_[DrawQuadEffect::GLOW]);
  glow.SetGlowMaps(&current, &previous);
  const Image scene = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    p = {static_cast<uint8_t>((x * 7 + y * 3) % 60), static_cast<uint8_t>((x * 13 + y) % 60),
         static_cast<uint8_t>((x + y * 17) % 60), static_cast<uint8_t>(200 + (x + y) % 50)};
  });
  const Image out = Run(DrawQuadEffect::GLOW, scene);
  glow.SetGlowMaps(nullptr, nullptr);
  const Image carried = ReadPixels(current.GetColorTexture());
  ASSERT_EQ(out.size(), scene.size());
  ASSERT_EQ(carried.size(), scene.size());
  int wrong = 0;
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      const Rgba& l = At(last, x, y);
      const Rgba faded = {static_cast<uint8_t>(l[0] * 0.8 + 0.5), static_cast<uint8_t>(l[1] * 0.8 + 0.5),
                          static_cast<uint8_t>(l[2] * 0.8 + 0.5), 255};
      const Rgba& c = At(carried, x, y);
      const Rgba& s = At(scene, x, y);
      const Rgba lit = {static_cast<uint8_t>(s[0] + 2 * c[0]), static_cast<uint8_t>(s[1] + 2 * c[1]),
                        static_cast<uint8_t>(s[2] + 2 * c[2]), s[3]};
      const bool good = Near(c, faded, 1) && Near(At(out, x, y), lit, 1);
      if (!good && ++wrong <= 3)
        ADD_FAILURE() << x << "," << y << ": carried " << Text(c) << " (want " << Text(faded) << "), result "
                      << Text(At(out, x, y)) << " (want " << Text(lit) << ")";
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Two flat halves: the edges light up along the step, the outline darkens it, flat areas keep
// their colour.
TEST_F(PostEffectsGlTest, EdgesLightUpAtAStepAndTheOutlineDarkensIt) {
  const Image input = MakeImage({255, 255, 255, 255}, [](uint32_t x, uint32_t, Rgba& p) {
    if (x >= 32) p = {128, 128, 128, 255};
  });
  const Image outline = Run(DrawQuadEffect::OUTLINE, input);
  ASSERT_EQ(outline.size(), input.size());
  auto& effect = *dynamic_cast<PostEffect_Outline*>(EffectRegistry::DrawQuadFX->vecAll_[DrawQuadEffect::OUTLINE]);
  const Image edges = ReadPixels(effect.Target(0).GetColorTexture());
  for (uint32_t x : {31u, 32u}) {
    EXPECT_GT(At(edges, x, 20)[0], 200) << x;
    EXPECT_LT(At(outline, x, 20)[0], 30) << x;
  }
  for (uint32_t x : {5u, 29u, 34u, 60u}) EXPECT_TRUE(Near(At(edges, x, 20), {0, 0, 0, 255}, 1)) << x;
  EXPECT_TRUE(Near(At(outline, 5, 20), {255, 255, 255, 255}, 1));
  EXPECT_TRUE(Near(At(outline, 60, 20), {128, 128, 128, 255}, 1));
}

// A red square on black: the bloom keeps the square and spills red light around it.
TEST_F(PostEffectsGlTest, BloomSpillsAShapesOwnColourAroundIt) {
  const Image input = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    if (x >= 24 && x < 40 && y >= 24 && y < 40) p = {255, 0, 0, 255};
  });
  const Image out = Run(DrawQuadEffect::BLOOM, input);
  ASSERT_EQ(out.size(), input.size());
  EXPECT_TRUE(Near(At(out, 32, 32), {255, 0, 0, 255}, 1));
  const Rgba halo = At(out, 43, 32);  // three pixels right of the square
  EXPECT_GT(halo[0], 40) << Text(halo);
  EXPECT_LT(halo[1], 3);
  EXPECT_LT(halo[2], 3);
  EXPECT_TRUE(Near(At(out, 2, 2), {0, 0, 0, 255}, 1));
}

// A fine checker: sharp round the centre of the screen, blurred to grey towards the corners.
TEST_F(PostEffectsGlTest, DepthOfFieldKeepsTheCentreSharpAndBlursTheCorners) {
  const Image input = MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t y, Rgba& p) {
    if ((x + y) % 2 == 0) p = {255, 255, 255, 255};
  });
  const Image out = Run(DrawQuadEffect::DOF, input);
  ASSERT_EQ(out.size(), input.size());
  for (uint32_t x : {31u, 32u, 34u}) EXPECT_TRUE(Near(At(out, x, 32), At(input, x, 32), 1)) << x;
  for (auto [x, y] : {std::pair{1u, 1u}, std::pair{62u, 1u}, std::pair{1u, 62u}, std::pair{62u, 62u}}) {
    const Rgba corner = At(out, x, y);
    EXPECT_GT(corner[0], 90) << x << "," << y << ": " << Text(corner);
    EXPECT_LT(corner[0], 165) << x << "," << y << ": " << Text(corner);
  }
}

// Brightness stands for nearness: the dark half is occluded next to the bright half, nowhere
// else; an even image is not occluded at all.
TEST_F(PostEffectsGlTest, OcclusionDarkensOnlyWhereBrighterNeighboursStandClose) {
  const Image even = Run(DrawQuadEffect::SSAO, MakeImage({90, 90, 90, 255}));
  ASSERT_EQ(even.size(), kSize * kSize);
  for (size_t i = 0; i < even.size(); i += 29) EXPECT_TRUE(Near(even[i], {255, 255, 255, 255}, 1)) << i;
  const Image out = Run(DrawQuadEffect::SSAO, MakeImage({0, 0, 0, 255}, [](uint32_t x, uint32_t, Rgba& p) {
                          if (x >= 32) p = {255, 255, 255, 255};
                        }));
  const int farDark = At(out, 2, 20)[0], nearStep = At(out, 31, 20)[0], bright = At(out, 60, 20)[0];
  EXPECT_GT(farDark, 245);
  EXPECT_GT(bright, 245);
  EXPECT_LT(nearStep, farDark - 40);
}

// After "ChangeResolution" every post effect's render textures, colour and depth, have the new size.
class PostEffectResolutionGlTest : public RendererGlTest {
 protected:
  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
};

TEST_F(PostEffectResolutionGlTest, ChangeResolutionResizesEveryPostEffectTarget) {
  renderer_ = std::make_unique<D3D10::DirectX10Interface>(320, 180);
  ASSERT_TRUE(renderer_->Init(window_));
  Deliver();
  const DrawQuadEffect& quad = *EffectRegistry::DrawQuadFX;
  struct Size {
    const char* name;
    uint32_t width, height;
  } sizes[] = {{"", 1280, 720}, {"640x360", 640, 360}, {"800x450", 800, 450}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.width);
    if (*size.name != '\0') bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string(size.name)));
    for (unsigned index = 0; index < DrawQuadEffect::POST_EFFECT_COUNT; ++index) {
      const std::vector<RenderTexture*> targets = PostEffectTargets(quad, index);
      ASSERT_FALSE(targets.empty()) << index;
      for (RenderTexture* target : targets) {
        ASSERT_NE(target->GetColorTexture(), nullptr) << index;
        EXPECT_EQ(target->GetColorTexture()->Desc().width, size.width) << index;
        EXPECT_EQ(target->GetColorTexture()->Desc().height, size.height) << index;
        EXPECT_EQ(target->GetViewport().width, static_cast<float>(size.width)) << index;
        ASSERT_NE(target->GetDepthMap(), nullptr) << index;
      }
    }
  }
  // The resized effects still draw: a frame goes through without a driver error.
  renderer_->Render(0.016f);
}

}  // namespace
}  // namespace graphics_test
