// Call-level tests of the post effects on the recording device: the list of ten, each effect's
// exact pass table (targets, inputs, techniques, draws), the noise texture and the active chain.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <typeinfo>

#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RendererFixture.h"
#include "Platform/Gpu/Recording/RecordingDevice.h"
#include "PostEffectTargets.h"
#include "Support/WorkingFolder.h"

namespace graphics_test {
namespace {

using D3D10::DrawQuadEffect;
using Strings = std::vector<std::string>;

const char* const kQuadFx = ".\\shaders\\PostProcessing.fx";

// The quad effect on a recording device in a copy of the game's working folder.
class PostEffectPassesTest : public ::testing::Test {
 protected:
  void Build() {
    quad_ = std::make_unique<DrawQuadEffect>(device_.Get(), kQuadFx);
    for (IPostEffect* effect : quad_->vecAll_) effect->Init(device_.Get(), 64, 32);
    input_.Init(device_.Get(), 64, 32, true, gpu::Format::R8G8B8A8_Unorm);
    Name(&input_, "in");
  }

  void Name(RenderTexture* texture, const std::string& label) {
    names_[device_->NameOf(texture->GetColorTarget())] = label;
    names_[device_->NameOf(texture->GetColorMap())] = label;
  }

  std::string Label(const std::string& name) const {
    auto found = names_.find(name);
    return found == names_.end() ? "?" + name : found->second;
  }

  // The log as "target rt0", "gTexture=in", "gHue=20", "HueTech", "draw", "mips rt0".
  Strings Trace() const {
    Strings trace;
    const std::string set = std::string("EffectSet ") + kQuadFx + " ";
    const std::string resource = std::string("EffectSetResource ") + kQuadFx + " ";
    const std::string apply = std::string("EffectApply ") + kQuadFx + " ";
    for (const std::string& line : device_->Log()) {
      auto after = [&](const std::string& prefix) { return line.substr(prefix.size()); };
      if (line.rfind("SetRenderTargets [", 0) == 0) {
        trace.push_back("target " + Label(line.substr(18, line.find(']') - 18)));
      } else if (line.rfind(resource, 0) == 0) {
        const std::string rest = after(resource);
        trace.push_back(rest.substr(0, rest.find('[')) + "=" + Label(rest.substr(rest.find("= ") + 2)));
      } else if (line.rfind(set, 0) == 0) {
        const std::string rest = after(set);
        trace.push_back(rest.substr(0, rest.find('[')) + "=" + rest.substr(rest.find("= ") + 2));
      } else if (line.rfind(apply, 0) == 0) {
        const std::string rest = after(apply);
        trace.push_back(rest.substr(0, rest.find('/')));
      } else if (line.rfind("DrawIndexed 6 0 0", 0) == 0) {
        // No quad is bound here (the chain test below draws with the renderer's): the recorder
        // notes the draw as skipped for want of a layout, which does not matter to the order.
        trace.push_back("draw");
      } else if (line.rfind("Draw", 0) == 0) {
        trace.push_back(line);  // any other draw is a fault the comparison shows
      } else if (line.rfind("GenerateMips ", 0) == 0) {
        trace.push_back("mips " + Label(line.substr(13)));
      }
    }
    return trace;
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  gpu::GpuRef<gpu::RecordingDevice> device_ = gpu::GpuRef<gpu::RecordingDevice>::Adopt(new gpu::RecordingDevice());
  RenderTexture input_;
  std::unique_ptr<DrawQuadEffect> quad_;
  std::map<std::string, std::string> names_;
};

// One pass of a table: its target, its inputs in the order they are set, its technique.
struct Pass {
  const char* target;
  Strings inputs;
  const char* technique;
};

struct PassTableCase {
  const char* name;
  unsigned index;  // in the quad effect's list
  std::vector<Pass> passes;
  const char* output;
};

Pass Blur(const char* target, const char* direction, const char* source) {
  return {target, {std::string("gTexture=") + source}, direction};
}

TEST_F(PostEffectPassesTest, EachEffectRunsItsPassTableInOrder) {
  const char* const h = "BlurHorizontalTech";
  const char* const v = "BlurVerticalTech";
  // clang-format off
  const PassTableCase cases[] = {
      {"blur average", DrawQuadEffect::BLUR_AVERAGE, {Blur("rt0", h, "in"), Blur("rt1", v, "rt0")}, "rt1"},
      {"bloom", DrawQuadEffect::BLOOM,
       {{"rt0", {"gTexture=in"}, "SobelTech"}, Blur("rt1", h, "rt0"), Blur("rt2", v, "rt1"), Blur("rt3", h, "rt2"),
        Blur("rt4", v, "rt3"), {"rt5", {"gBlendFactor=5", "gTexture=in", "gGlowTexture=rt4"}, "BloomTech"}},
       "rt5"},
      {"outline", DrawQuadEffect::OUTLINE,
       {{"rt0", {"gTexture=in"}, "SobelTech"}, {"rt1", {"gTexture=in", "gGlowTexture=rt0"}, "OutlineTech"}}, "rt1"},
      {"black and white", DrawQuadEffect::BLACK_AND_WHITE, {{"rt0", {"gTexture=in"}, "BlackAndWhiteTech"}}, "rt0"},
      {"grey scale", DrawQuadEffect::GREY_SCALE, {{"rt0", {"gTexture=in"}, "GreyScaleTech"}}, "rt0"},
      {"sepia", DrawQuadEffect::SEPIA, {{"rt0", {"gTexture=in"}, "SepiaTech"}}, "rt0"},
      {"hue", DrawQuadEffect::HUE, {{"rt0", {"gHue=20", "gTexture=in"}, "HueTech"}}, "rt0"},
      {"depth of field", DrawQuadEffect::DOF,
       {Blur("rt0", h, "in"), Blur("rt1", v, "rt0"), Blur("rt2", h, "rt1"), Blur("rt3", v, "rt2"),
        {"rt4", {"gDist=0.2", "gRange=0.5", "gTexture=in", "gTexture2=rt3"}, "DOFTech"}},
       "rt4"},
      {"ambient occlusion", DrawQuadEffect::SSAO,
       {{"rt0", {"gRandomTexture=noise", "gTexture=in"}, "SSAOTech"}, Blur("rt1", h, "rt0"), Blur("rt2", v, "rt1")},
       "rt2"},
  };
  // clang-format on
  Build();
  auto* ssao = dynamic_cast<PostEffect_SSAO*>(quad_->vecAll_[DrawQuadEffect::SSAO]);
  ASSERT_NE(ssao, nullptr);
  ASSERT_NE(ssao->NoiseView(), nullptr);
  names_[device_->NameOf(ssao->NoiseView())] = "noise";
  for (const PassTableCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RenderTexture*> targets = PostEffectTargets(*quad_, c.index);
    ASSERT_EQ(targets.size(), c.passes.size()) << "one render texture per pass";
    for (size_t k = 0; k < targets.size(); ++k) Name(targets[k], "rt" + std::to_string(k));
    Strings expected;
    for (const Pass& pass : c.passes) {
      expected.push_back(std::string("target ") + pass.target);
      expected.insert(expected.end(), pass.inputs.begin(), pass.inputs.end());
      expected.push_back(pass.technique);
      expected.push_back("draw");
      expected.push_back(std::string("mips ") + pass.target);
    }
    device_->ClearLog();
    RenderTexture* output = quad_->vecAll_[c.index]->Apply(device_.Get(), &input_);
    EXPECT_EQ(Trace(), expected);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(Label(device_->NameOf(output->GetColorMap())), c.output);
    // A frame only clears and draws: nothing is created per Apply.
    for (const std::string& line : device_->Log()) EXPECT_NE(line.rfind("Create", 0), 0u) << line;
    for (size_t k = 0; k < targets.size(); ++k) {
      names_.erase(device_->NameOf(targets[k]->GetColorTarget()));
      names_.erase(device_->NameOf(targets[k]->GetColorMap()));
    }
  }
}

TEST_F(PostEffectPassesTest, TheListHoldsTheTenInTheirOrderAndTheChainStartsEmpty) {
  Build();
  // clang-format off
  const std::type_info* expected[] = {
      &typeid(PostEffect_BlurAverage), &typeid(PostEffect_Bloom),     &typeid(PostEffect_Glow),
      &typeid(PostEffect_Outline),     &typeid(PostEffect_BlackAndWhite), &typeid(PostEffect_GreyScale),
      &typeid(PostEffect_Sepia),       &typeid(PostEffect_Hue),       &typeid(PostEffect_DOF),
      &typeid(PostEffect_SSAO)};
  // clang-format on
  ASSERT_EQ(quad_->vecAll_.size(), 10u);
  for (unsigned i = 0; i < 10; ++i) {
    ASSERT_NE(quad_->vecAll_[i], nullptr) << i;
    const auto& effect = *quad_->vecAll_[i];
    EXPECT_EQ(typeid(effect), *expected[i]) << i;
  }
  EXPECT_TRUE(quad_->vecActive_.empty());
}

// The noise is loaded once, with the first render textures, and kept over later resizes; a
// missing file gives a null view that the occlusion pass binds all the same.
TEST_F(PostEffectPassesTest, NoiseTextureIsLoadedOnceAndMayBeMissing) {
  struct Case {
    bool present;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present);
    if (!c.present) std::filesystem::remove("Assets/Textures/noise.png");
    testing::internal::CaptureStdout();
    Build();
    testing::internal::GetCapturedStdout();
    auto& ssao = *dynamic_cast<PostEffect_SSAO*>(quad_->vecAll_[DrawQuadEffect::SSAO]);
    gpu::ShaderResourceView* noise = ssao.NoiseView();
    EXPECT_EQ(noise != nullptr, c.present);
    device_->ClearLog();
    ssao.Init(device_.Get(), 32, 16);
    EXPECT_EQ(ssao.NoiseView(), noise);
    EXPECT_EQ(ssao.Target(0).Width(), 32u);
    // Colour and depth views of the three render textures, and no further texture.
    size_t views = 0;
    for (const std::string& line : device_->Log()) views += line.rfind("CreateShaderResourceView ", 0) == 0;
    EXPECT_EQ(views, 6u);
    device_->ClearLog();
    ssao.Apply(device_.Get(), &input_);
    const std::string bound =
        std::string("EffectSetResource ") + kQuadFx + " gRandomTexture[0+1] = " + device_->NameOf(noise);
    EXPECT_NE(std::find(device_->Log().begin(), device_->Log().end(), bound), device_->Log().end()) << bound;
    quad_.reset();
  }
}

// The frame applies the glow, then the active chain, each on the previous result.
class PostEffectChainTest : public RendererFixture {
 protected:
  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
};

TEST_F(PostEffectChainTest, ChainedEffectsReadThePreviousResultAndTheFrameShowsTheLast) {
  D3D10::DirectX10Interface& renderer = StartRenderer();
  DrawQuadEffect& quad = *D3D10::EffectRegistry::DrawQuadFX;
  auto& grey = *dynamic_cast<PostEffect_GreyScale*>(quad.vecAll_[DrawQuadEffect::GREY_SCALE]);
  auto& sepia = *dynamic_cast<PostEffect_Sepia*>(quad.vecAll_[DrawQuadEffect::SEPIA]);
  auto& glow = *dynamic_cast<PostEffect_Glow*>(quad.vecAll_[DrawQuadEffect::GLOW]);
  // Nothing in the engine fills the chain: as it starts, the frame's result is the glow's.
  renderer.Render(0.016f);
  EXPECT_EQ(renderer.PostResult(), &glow.Target(4));
  quad.vecActive_ = {&grey, &sepia};
  Recorder().ClearLog();
  renderer.Render(0.016f);
  EXPECT_EQ(renderer.PostResult(), &sepia.Target(0));
  const std::string texture = std::string("EffectSetResource ") + kQuadFx + " gTexture[0+1] = ";
  const Strings inputs = LinesStartingWith(texture);
  auto name = [&](RenderTexture& t) { return texture + Recorder().NameOf(t.GetColorMap()); };
  // From the end: the composition's HUD and scene, the sepia's input, the grey scale's input.
  ASSERT_GE(inputs.size(), 4u);
  EXPECT_EQ(Strings(inputs.end() - 4, inputs.end() - 1),
            (Strings{name(glow.Target(4)), name(grey.Target(0)), name(sepia.Target(0))}));
  // Every pass of the chain drew the renderer's quad.
  for (const std::string& draw : LinesStartingWith("DrawIndexed"))
    EXPECT_EQ(draw.find("skipped"), std::string::npos) << draw;
  quad.vecActive_.clear();
}

}  // namespace
}  // namespace graphics_test
