// GenerateMips on the GL device: level 1 at once, the levels below it only when a draw, a copy or a write can
// reach them, and then the chain the driver itself makes.
#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Gpu/Effect.h"
#include "Platform/Gpu/OpenGL/GlObjects.h"
#include "Support/GpuTestSupport.h"

namespace gpu::test {
namespace {

constexpr uint32_t kWidth = 64, kHeight = 36;  // levels below shrink to odd sizes (9, 4 x 2, ...)
const Rgba kGreen = {0, 255, 0, 255}, kRed = {255, 0, 0, 255};

class GlMipsTest : public GlDeviceTest {
 protected:
  // A full chain of kWidth x kHeight whose top level holds a fixed pattern (or one colour).
  ColorTarget Chain(const Rgba* colour = nullptr) {
    ColorTarget chain = MakeColorTarget(kWidth, kHeight, 0, MiscGenerateMips);
    std::vector<uint8_t> texels(kWidth * kHeight * 4);
    for (size_t i = 0; i < texels.size(); ++i)
      texels[i] = colour != nullptr ? (*colour)[i % 4] : static_cast<uint8_t>((i * 2654435761u) >> 24);
    device_->UpdateSubresource(chain.texture.Get(), 0, texels.data(), kWidth * 4, 0);
    return chain;
  }
  // True while levels below 1 are still to be made.
  static bool Deferred(const ColorTarget& chain) { return StorageOf(*chain.texture).mipsFrom != 0; }
  // An effect whose one pass draws a full-screen triangle reading gTexture (declared with
  // `sampler`) as `read`; null (with a failure) when it does not build.
  GpuRef<Effect> Reader(const std::string& sampler, const std::string& read) {
    const std::string fx = "texture2D gTexture { " + sampler +
                           " }\n"
                           "glsl vertex VS { void main() { vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);"
                           " gl_Position = vec4(p * vec2(2.0, -2.0) + vec2(-1.0, 1.0), 0.5, 1.0); } }\n"
                           "glsl fragment PS { out vec4 o; void main() { o = " +
                           read +
                           "; } }\n"
                           "technique T { pass P0 { vertex = VS; fragment = PS; } }\n";
    std::string errors;
    GpuRef<Effect> effect =
        GpuRef<Effect>::Adopt(Effect::CreateFromMemory(*device_, fx.data(), fx.size(), "reader.fx", &errors));
    EXPECT_TRUE(effect) << errors;
    return effect;
  }
  // Draws `effect` into `out` reading `view`.
  void DrawWith(Effect& effect, ShaderResourceView* view, const ColorTarget& out) {
    effect.GetVariableByName("gTexture").AsShaderResource().SetResource(view);
    BindTarget(out);
    device_->SetPrimitiveTopology(PrimitiveTopology::TriangleList);
    device_->SetInputLayout(nullptr);
    ASSERT_TRUE(effect.GetTechniqueByName("T").GetPassByIndex(0).Apply());
    device_->Draw(3, 0);
  }
  // Fills the top level with `colour` through a target view of that level.
  void ClearLevel(const ColorTarget& chain, uint32_t level, const Rgba& colour) {
    RenderTargetViewDesc desc;
    desc.mipSlice = level;
    GpuRef<RenderTargetView> view =
        GpuRef<RenderTargetView>::Adopt(device_->CreateRenderTargetView(chain.texture.Get(), &desc));
    const float rgba[4] = {colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, colour[3] / 255.0f};
    device_->ClearRenderTargetView(view.Get(), rgba);
  }
};

TEST_F(GlMipsTest, TheLevelsMadeLaterAreTheChainTheDriverMakes) {
  ColorTarget ours = Chain(), drivers = Chain();
  device_->GenerateMips(ours.srv.Get());
  EXPECT_TRUE(Deferred(ours));
  glGenerateTextureMipmap(StorageOf(*drivers.texture).name);
  for (uint32_t level = 1; level < ours.texture->MipLevels(); ++level) {
    SCOPED_TRACE(level);
    const std::vector<Rgba> made = ReadPixels(ours.texture.Get(), level),
                            expected = ReadPixels(drivers.texture.Get(), level);
    ASSERT_EQ(made.size(), expected.size());
    // Made by the CPU as llvmpipe's blits make them: the same values there; another driver may
    // round a unit apart.
    for (size_t i = 0; i < made.size(); ++i) ASSERT_TRUE(Near(made[i], expected[i], 1)) << i;
  }
  EXPECT_FALSE(Deferred(ours));  // reading them back made them
}

// A draw makes the levels it can reach, as the program, the view and the sampler bound it.
struct ReachCase {
  const char* name;
  const char* read;        // the fragment's read of gTexture
  uint32_t firstLevel;     // of the view bound
  bool samplerUpToLevel1;  // a sampler whose largest level of detail is 1
  bool made;               // the levels below 1 are made by the draw
};

TEST_F(GlMipsTest, ADrawMakesTheLevelsItCanReachAndNoOthers) {
  // clang-format off
  const ReachCase cases[] = {
      {"top level", "textureLod(gTexture, vec2(0.5), 0.0)", 0, false, false},
      {"level 1, made at once", "textureLod(gTexture, vec2(0.5), 1.0)", 0, false, false},
      {"level 2", "textureLod(gTexture, vec2(0.5), 2.0)", 0, false, true},
      {"a level from the footprint", "texture(gTexture, vec2(0.5))", 0, false, true},
      {"a footprint the sampler keeps to level 1", "texture(gTexture, vec2(0.5))", 0, true, false},
      {"a size query reads no texels", "vec4(textureSize(gTexture, 4), 0.0, 1.0) * 0.0 + textureLod(gTexture, vec2(0.5), 0.0)",
       0, false, false},
      {"the top of a view from level 2", "textureLod(gTexture, vec2(0.5), 0.0)", 2, false, true},
  };
  // clang-format on
  ColorTarget out = MakeColorTarget(4, 4);
  for (const ReachCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The old chain is red; its top level turns green before GenerateMips: whatever the draw
    // reads must be green.
    ColorTarget chain = Chain(&kRed);
    device_->GenerateMips(chain.srv.Get());
    ReadPixels(chain.texture.Get(), 5);  // makes the red chain
    ClearLevel(chain, 0, kGreen);
    device_->GenerateMips(chain.srv.Get());
    ASSERT_TRUE(Deferred(chain));
    GpuRef<Effect> effect = Reader("filter = linear; address = clamp;", c.read);
    ASSERT_TRUE(effect);
    ShaderResourceViewDesc from;
    from.dimension = ViewDimension::Texture2D;
    from.mostDetailedMip = c.firstLevel;
    GpuRef<ShaderResourceView> view =
        GpuRef<ShaderResourceView>::Adopt(device_->CreateShaderResourceView(chain.texture.Get(), &from));
    if (c.samplerUpToLevel1) {
      effect = Reader("filter = linear; address = clamp; maxlod = 1;", c.read);
      ASSERT_TRUE(effect);
    }
    DrawWith(*effect, view.Get(), out);
    EXPECT_EQ(Deferred(chain), !c.made);
    EXPECT_TRUE(Near(PixelAt(out.texture.Get(), 2, 2), kGreen, 1));
  }
}

// A sampler held at level 0 reads the first level through its magnification filter however far
// the picture shrinks: a 64 x 36 pattern drawn onto 4 x 4 shows sixteen of its own texels, not
// the averages of its smaller levels, and makes none of them.
TEST_F(GlMipsTest, ASamplerHeldAtLevelZeroReadsOnlyTheFirstLevelWhereverThePictureShrinks) {
  ColorTarget chain = Chain(), out = MakeColorTarget(4, 4);
  device_->GenerateMips(chain.srv.Get());
  GpuRef<Effect> effect =
      Reader("filter = point; address = clamp; maxlod = 0;", "texture(gTexture, gl_FragCoord.xy / vec2(4.0))");
  ASSERT_TRUE(effect);
  DrawWith(*effect, chain.srv.Get(), out);
  EXPECT_TRUE(Deferred(chain));
  const std::vector<Rgba> top = ReadPixels(chain.texture.Get()), drawn = ReadPixels(out.texture.Get());
  for (uint32_t y = 0; y < 4; ++y) {
    for (uint32_t x = 0; x < 4; ++x) {
      // Pixel centres (x + 0.5) / 4 of the width land in texels 16x + 8 and 9y + 4.
      EXPECT_TRUE(Near(drawn[y * 4 + x], top[(9 * y + 4) * kWidth + 16 * x + 8], 0)) << x << "," << y;
    }
  }
  std::string errors;
  const std::string bad = "texture2D t { maxlod = -1; }";
  EXPECT_EQ(Effect::CreateFromMemory(*device_, bad.data(), bad.size(), "bad.fx", &errors), nullptr);
  EXPECT_EQ(errors, "bad.fx:1: bad value '-1' for 'maxlod'");
}

// The GL texture bound to unit 0 now.
GLuint BoundTexture() {
  GLint name = 0;
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
  return static_cast<GLuint>(name);
}

// A pass that samples a unit at one whole level only reads it through a view of that level (and a
// sampler without mip filter): the same pixels as the full chain through the mip sampler gives.
TEST_F(GlMipsTest, AReadOfOneLevelGoesThroughAViewOfThatLevelAndGivesTheSamePixels) {
  struct ReadCase {
    const char* name;
    const char* sampler;
    const char* read;  // of level `level`, through vUv (the quad's texture coordinate)
    bool throughAView;
  };
  const std::string uv = "(gl_FragCoord.xy / vec2(64.0, 36.0))";
  const ReadCase cases[] = {
      {"linear at level 1", "filter = linear; address = clamp;", "textureLod(gTexture, UV, 1.0)", true},
      {"point at level 2", "filter = point; address = wrap;", "textureLod(gTexture, UV * 3.0, 2.0)", true},
      {"a size asked too: read as it is", "filter = linear; address = clamp;",
       "textureLod(gTexture, UV, 1.0) + vec4(textureSize(gTexture, 0), 0.0, 0.0) * 0.0", false},
      {"a level the sampler's range clamps away", "filter = linear; address = clamp; maxlod = 0.5;",
       "textureLod(gTexture, UV, 1.0)", false},
  };
  ColorTarget chain = Chain(), out = MakeColorTarget(64, 36), expected = MakeColorTarget(64, 36);
  device_->GenerateMips(chain.srv.Get());
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string read = c.read;
    read.replace(read.find("UV"), 2, uv);
    GpuRef<Effect> effect = Reader(c.sampler, read);
    ASSERT_TRUE(effect);
    DrawWith(*effect, chain.srv.Get(), out);
    EXPECT_EQ(BoundTexture() != StorageOf(*chain.texture).name, c.throughAView);
    // The same read with a size asked for alongside it, which keeps the full chain bound.
    GpuRef<Effect> full = Reader(c.sampler, read + " + vec4(textureSize(gTexture, 1), 0.0, 0.0) * 0.0");
    ASSERT_TRUE(full);
    DrawWith(*full, chain.srv.Get(), expected);
    EXPECT_EQ(BoundTexture(), StorageOf(*chain.texture).name);  // given back at the next draw
    const std::vector<Rgba> got = ReadPixels(out.texture.Get()), want = ReadPixels(expected.texture.Get());
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_TRUE(Near(got[i], want[i], 0)) << i;
  }
}

TEST_F(GlMipsTest, WritingLevelOneOrBelowFirstMakesTheLevelsStillToBeMade) {
  for (uint32_t written : {1u, 2u}) {
    SCOPED_TRACE(written);
    ColorTarget chain = Chain(&kGreen);
    device_->GenerateMips(chain.srv.Get());
    ClearLevel(chain, written, kRed);
    EXPECT_FALSE(Deferred(chain));
    // The level below the one written was made from the green chain before the write.
    EXPECT_TRUE(Near(ReadPixels(chain.texture.Get(), written + 1)[0], kGreen, 1));
    EXPECT_TRUE(Near(ReadPixels(chain.texture.Get(), written)[0], kRed, 0));
  }
}

TEST_F(GlMipsTest, DrawingTheTopLevelAgainLeavesTheLevelsBelowAsGenerated) {
  ColorTarget chain = Chain(&kGreen);
  device_->GenerateMips(chain.srv.Get());
  ClearLevel(chain, 0, kRed);
  EXPECT_TRUE(Deferred(chain));  // level 1 still holds what they are made from
  EXPECT_TRUE(Near(ReadPixels(chain.texture.Get(), 4)[0], kGreen, 1));
  // A new GenerateMips makes the whole chain from the new top level.
  ClearLevel(chain, 0, kRed);
  device_->GenerateMips(chain.srv.Get());
  EXPECT_TRUE(Near(ReadPixels(chain.texture.Get(), 4)[0], kRed, 1));
}

TEST_F(GlMipsTest, CopiesSeeTheWholeChain) {
  ColorTarget source = Chain(&kGreen), copy = Chain(&kRed);
  device_->GenerateMips(copy.srv.Get());
  device_->GenerateMips(source.srv.Get());
  device_->CopyResource(copy.texture.Get(), source.texture.Get());
  EXPECT_FALSE(Deferred(source));
  EXPECT_FALSE(Deferred(copy));  // every level of the copy was written: its own were moot
  for (uint32_t level : {2u, 6u}) EXPECT_TRUE(Near(ReadPixels(copy.texture.Get(), level)[0], kGreen, 1)) << level;
}

}  // namespace
}  // namespace gpu::test
