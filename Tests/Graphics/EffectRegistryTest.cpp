// When the effect sets and the scene layouts are made, what the reload listener accepts, and a frame
// without effects, on the recording device in a copy of the game's working folder.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Core/ResourceManager.h"
#include "Core/ThreadManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "RendererFixture.h"
#include "Support/WorkingFolder.h"

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;

class EffectRegistryTest : public RendererFixture {
 protected:
  // Each test builds this folder from the Game directory under the HP_SOURCE_DIR environment
  // variable before its body runs, so the relative paths used below such as "shaders/explosion.fx"
  // are read and written inside that copy.
  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
};

// Starting the renderer loads only the start-up effects and their two layouts; the scene effects
// such as BasicFX and the PosNormalTexTan layout stay null, and sceneEffectsLoaded stays false,
// until a "LoadRemainingShaders" message arrives.
TEST_F(EffectRegistryTest, StartUpSetOnlyUntilAScriptAsksForTheScene) {
  StartRenderer();
  EXPECT_NE(EffectRegistry::SpriteFX->GetEffect(), nullptr);
  EXPECT_NE(EffectRegistry::DrawQuadFX->GetEffect(), nullptr);
  EXPECT_NE(EffectRegistry::ExplosionFX->GetEffect(), nullptr);
  EXPECT_NE(EffectRegistry::RainFX, nullptr);
  EXPECT_NE(InputLayouts::PosNormalTex, nullptr);
  EXPECT_NE(InputLayouts::Particle, nullptr);
  EXPECT_FALSE(EffectRegistry::sceneEffectsLoaded);
  EXPECT_EQ(EffectRegistry::BasicFX, nullptr);
  EXPECT_EQ(InputLayouts::PosNormalTexTan, nullptr);
}

int gExplosionReloads = 0;
// Listener for "ResourceReloaded": args[0] carries the reloaded path as a std::string, and only
// the exact backslash path of the explosion effect is counted, so other files' announcements do
// not affect the count.
void CountExplosionReloads(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (*static_cast<std::string*>(args[0]->GetValue()) == "shaders\\explosion.fx") ++gExplosionReloads;
}

// The renderer may start more than once in a run; the watched effect stays registered once, so
// one change to it is reloaded and announced once.
TEST_F(EffectRegistryTest, TheExplosionEffectIsWatchedOnceHoweverOftenTheRendererStarts) {
  // The resource manager is made local and plugged into the core services before the renderer
  // starts, so that starting the renderer can register its watched effect with it.
  ThreadManager threads(2, 8);
  ResourceManager resources(threads, *bus_);
  GetCoreServices().pResourceManager = &resources;
  StartRenderer();
  // Destroying and restarting the renderer is the case under test: if the second start registered
  // the watch again, the single file change below would be announced twice.
  renderer_.reset();
  StartRenderer();
  gExplosionReloads = 0;
  bus_->AddListener("ResourceReloaded", &CountExplosionReloads);
  std::ostringstream text;
  // The file is read and written back unchanged, which is enough to trigger a change without
  // altering what compiles.
  text << std::ifstream("shaders/explosion.fx", std::ios::binary).rdbuf();
  WorkingFolder::Write("shaders/explosion.fx", text.str());
  // Polls the manager and delivers queued bus messages until the first announcement arrives.
  EXPECT_TRUE(WaitFor([&] {
    resources.Update();
    Deliver();
    return gExplosionReloads > 0;
  }));
  // One more update and delivery gives a duplicate announcement the chance to arrive, so the count
  // of exactly 1 is meaningful.
  resources.Update();
  Deliver();
  EXPECT_EQ(gExplosionReloads, 1);
  // The renderer is released and the service pointer cleared before the local resource manager is
  // destroyed at the end of the test, so nothing is left pointing at it.
  renderer_.reset();
  GetCoreServices().pResourceManager = nullptr;
}

TEST_F(EffectRegistryTest, RemainingShadersThenShadersCompileOnceAndLayoutEachLoadShaders) {
  StartRenderer();
  // "LoadRemainingShaders" compiles the scene effects but, as the loop below checks, creates none
  // of the four scene layouts.
  bus_->SendImmediate("LoadRemainingShaders");
  ASSERT_TRUE(EffectRegistry::sceneEffectsLoaded);
  D3D10::BasicEffect* basic = EffectRegistry::BasicFX;
  ASSERT_NE(basic, nullptr);
  EXPECT_NE(EffectRegistry::BlinkFX, nullptr);
  for (gpu::InputLayout* layout : {InputLayouts::PosNormalTexTan, InputLayouts::PosColor, InputLayouts::Skinned,
                                   InputLayouts::Instanced})
    EXPECT_EQ(layout, nullptr);
  Recorder().ClearLog();
  // "LoadShaders" after that reuses the compiled effects (same BasicFX pointer, no CreateProgram
  // in the log) and only creates the four layouts.
  bus_->SendImmediate("LoadShaders");
  EXPECT_EQ(EffectRegistry::BasicFX, basic);
  EXPECT_TRUE(LinesStartingWith("CreateProgram").empty());  // nothing compiled again
  EXPECT_EQ(LinesStartingWith("CreateInputLayout").size(), 4u);
  gpu::InputLayout* first = InputLayouts::PosNormalTexTan;
  ASSERT_NE(first, nullptr);
  // The log is not cleared again, so a second "LoadShaders" that makes four more layouts brings
  // the count from 4 to 8; layouts are rebuilt on each call rather than skipped.
  bus_->SendImmediate("LoadShaders");
  EXPECT_EQ(LinesStartingWith("CreateInputLayout").size(), 8u);
  EXPECT_NE(InputLayouts::PosNormalTexTan, nullptr);
}

TEST_F(EffectRegistryTest, FrameComposesSceneThenHudThroughTheQuad) {
  D3D10::DirectX10Interface& renderer = StartRenderer();
  Recorder().ClearLog();
  renderer.Render(0.016f);
  // A frame draws two indexed quads, scene then HUD, and neither may be logged as skipped.
  const std::vector<std::string> draws = LinesStartingWith("DrawIndexed");
  ASSERT_EQ(draws.size(), 2u);
  for (const std::string& draw : draws) EXPECT_EQ(draw.find("skipped"), std::string::npos) << draw;
}

struct FitCase {
  unsigned clientWidth, clientHeight;
  const char* scale;  // the start of the quad matrix as the recorder logs it
};

// The render size is fitted into the client area: pillar-boxed, letter-boxed, never stretched.
TEST_F(EffectRegistryTest, CompositionFitsTheRenderAspectIntoTheClientArea) {
  // The 1280 x 720 row gives an unscaled quad, so the render aspect is 16:9; at 1600 x 720 the
  // fitted width is 720 * 16 / 9 = 1280, a horizontal scale of 1280 / 1600 = 0.8, and at 1280 x
  // 1024 the fitted height is 720, a vertical scale of 720 / 1024 = 0.703125.
  const FitCase cases[] = {
      {1600, 720, "] = 0.8 0 0 0 0 1 0 0"},
      {1280, 1024, "] = 1 0 0 0 0 0.703125 0 0"},
      {1280, 720, "] = 1 0 0 0 0 1 0 0"},
      {0, 0, "] = 1 0 0 0 0 1 0 0"},  // minimised: no division by zero
  };
  D3D10::DirectX10Interface& renderer = StartRenderer();
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.clientWidth);
    // The client size is set and then "OnResize" is sent, so the new size takes effect before the
    // frame is rendered.
    bus_->SendImmediate("SetClientWindow", MakeAbstractPointer(c.clientWidth), MakeAbstractPointer(c.clientHeight));
    bus_->SendImmediate("OnResize");
    Recorder().ClearLog();
    renderer.Render(0.016f);
    // Exactly one write of the post-processing quad's matrix is expected per frame, and its first
    // entries carry the two scale factors.
    const std::vector<std::string> sets = LinesStartingWith("EffectSet .\\shaders\\PostProcessing.fx gWorldViewProj");
    ASSERT_EQ(sets.size(), 1u) << testing::PrintToString(Recorder().Log());
    EXPECT_NE(sets[0].find(c.scale), std::string::npos) << sets[0];
    // The two passes are, in order, an opaque draw of the scene image and an alpha-blended draw of
    // the HUD over it.
    const std::vector<std::string> applies = LinesStartingWith("EffectApply");
    ASSERT_EQ(applies.size(), 2u);
    EXPECT_NE(applies[0].find("DrawImageTech"), std::string::npos);
    EXPECT_NE(applies[1].find("DrawImageAlphaBlendTech"), std::string::npos);
  }
}

struct NameCase {
  const char* name;
  bool effect;
};

TEST(EffectFileNames, OnlyAnFxExtensionOrTheBareNameFxCounts) {
  // The match is case-sensitive and only a trailing ".fx" counts: "explosion.FX", "a.fx.bak" and a
  // folder named "shaders.fx" are rejected, the bare "fx" is accepted, and the empty name is
  // rejected.
  const NameCase cases[] = {{"shaders\\explosion.fx", true}, {"fx", true},  {"Scripts\\menu.lua", false},
                            {"shaders\\explosion.FX", false}, {"a.fx.bak", false}, {"shaders.fx\\notes", false},
                            {"", false}};
  for (const NameCase& c : cases) EXPECT_EQ(EffectRegistry::IsEffectFileName(c.name), c.effect) << c.name;
}

}  // namespace

// Uses the plain fixture, without the test class's working folder, so the effect files cannot be
// found.
TEST_F(RendererFixture, FrameWithoutEffectsDrawsNothingAndStillPresents) {
  // The build folder has no shaders: every effect is missing.
  D3D10::DirectX10Interface& renderer = StartRenderer();
  EXPECT_EQ(D3D10::EffectRegistry::DrawQuadFX->GetEffect(), nullptr);
  EXPECT_EQ(InputLayouts::PosNormalTex, nullptr);
  // With every effect missing, "LoadShaders" must not fail, and the frame below must still present
  // exactly once with no draws.
  bus_->SendImmediate("LoadShaders");
  Recorder().ClearLog();
  renderer.Render(0.016f);
  EXPECT_TRUE(LinesStartingWith("DrawIndexed").empty());
  EXPECT_EQ(LinesStartingWith("Present").size(), 1u);
  // A reload of a missing effect and a "ResourceReloaded" carrying a double instead of a string
  // are both sent; the test passes as long as neither call brings the process down.
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("shaders\\explosion.fx")));
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(3.0));
}

}  // namespace graphics_test
