// When the effect sets and the scene layouts are made, what the reload listener accepts, and a frame
// without effects, on the recording device in a copy of the game's working folder.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Core/ResourceManager.h"
#include "Core/ThreadManager.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/InputLayouts.h"
#include "Graphics/RendererFixture.h"
#include "Support/WorkingFolder.h"

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;

class EffectRegistryTest : public RendererFixture {
 protected:
  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
};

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
void CountExplosionReloads(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (*static_cast<std::string*>(args[0]->GetValue()) == "shaders\\explosion.fx") ++gExplosionReloads;
}

// The renderer may start more than once in a run; the watched effect stays registered once, so
// one change to it is reloaded and announced once.
TEST_F(EffectRegistryTest, TheExplosionEffectIsWatchedOnceHoweverOftenTheRendererStarts) {
  ThreadManager threads(2, 8);
  ResourceManager resources(threads, *bus_);
  GetCoreServices().pResourceManager = &resources;
  StartRenderer();
  renderer_.reset();
  StartRenderer();
  gExplosionReloads = 0;
  bus_->AddListener("ResourceReloaded", &CountExplosionReloads);
  std::ostringstream text;
  text << std::ifstream("shaders/explosion.fx", std::ios::binary).rdbuf();
  WorkingFolder::Write("shaders/explosion.fx", text.str());
  EXPECT_TRUE(WaitFor([&] {
    resources.Update();
    Deliver();
    return gExplosionReloads > 0;
  }));
  resources.Update();
  Deliver();
  EXPECT_EQ(gExplosionReloads, 1);
  renderer_.reset();
  GetCoreServices().pResourceManager = nullptr;
}

// Another effect file announced as changed (a script can name any) leaves the explosion effect as
// it is, with one line: rebuilt from that file it would lack its own techniques, and explosions
// would draw nothing for the rest of the run. Its own file, however written, rebuilds it.
TEST_F(EffectRegistryTest, OnlyTheExplosionEffectsOwnFileRebuildsIt) {
  StartRenderer();
  D3D10::ParticleEffect* explosion = EffectRegistry::ExplosionFX;
  ASSERT_NE(explosion->GetEffect(), nullptr);
  uint32_t generation = explosion->GetEffect()->Generation();
  testing::internal::CaptureStdout();
  for (const char* other : {"shaders\\Sprite.fx", "shaders\\PostProcessing.fx", "fx"})
    bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string(other)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: \"ResourceReloaded\" ignored: \"shaders\\Sprite.fx\" is not the explosion effect's file, the "
            "one effect rebuilt on a change\n"
            "Renderer: \"ResourceReloaded\" ignored: \"shaders\\PostProcessing.fx\" is not the explosion effect's "
            "file, the one effect rebuilt on a change\n"
            "Renderer: \"ResourceReloaded\" ignored: \"fx\" is not the explosion effect's file, the one effect rebuilt "
            "on a change\n");
  EXPECT_EQ(EffectRegistry::ExplosionFX, explosion);
  EXPECT_EQ(explosion->GetEffect()->Generation(), generation);
  EXPECT_TRUE(explosion->StreamOutTech.IsValid());
  EXPECT_TRUE(explosion->DrawTech.IsValid());

  for (const char* own : {"shaders\\explosion.fx", ".\\shaders\\explosion.fx", "shaders/explosion.fx"}) {
    SCOPED_TRACE(own);
    bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string(own)));
    EXPECT_EQ(explosion->GetEffect()->Generation(), ++generation);
    EXPECT_TRUE(explosion->StreamOutTech.IsValid());
  }
}

TEST_F(EffectRegistryTest, RemainingShadersThenShadersCompileOnceAndLayoutEachLoadShaders) {
  StartRenderer();
  bus_->SendImmediate("LoadRemainingShaders");
  ASSERT_TRUE(EffectRegistry::sceneEffectsLoaded);
  D3D10::BasicEffect* basic = EffectRegistry::BasicFX;
  ASSERT_NE(basic, nullptr);
  EXPECT_NE(EffectRegistry::BlinkFX, nullptr);
  for (gpu::InputLayout* layout :
       {InputLayouts::PosNormalTexTan, InputLayouts::PosColor, InputLayouts::Skinned, InputLayouts::Instanced})
    EXPECT_EQ(layout, nullptr);
  Recorder().ClearLog();
  bus_->SendImmediate("LoadShaders");
  EXPECT_EQ(EffectRegistry::BasicFX, basic);
  EXPECT_TRUE(LinesStartingWith("CreateProgram").empty());  // nothing compiled again
  EXPECT_EQ(LinesStartingWith("CreateInputLayout").size(), 4u);
  gpu::InputLayout* first = InputLayouts::PosNormalTexTan;
  ASSERT_NE(first, nullptr);
  bus_->SendImmediate("LoadShaders");
  EXPECT_EQ(LinesStartingWith("CreateInputLayout").size(), 8u);
  EXPECT_NE(InputLayouts::PosNormalTexTan, nullptr);
}

struct NameCase {
  const char* name;
  bool effect;
};

TEST(EffectFileNames, OnlyAnFxExtensionOrTheBareNameFxCounts) {
  // clang-format off
  const NameCase cases[] = {{"shaders\\explosion.fx", true}, {"fx", true},  {"Scripts\\menu.lua", false},
                            {"shaders\\explosion.FX", false}, {"a.fx.bak", false}, {"shaders.fx\\notes", false},
                            {"", false}};
  // clang-format on
  for (const NameCase& c : cases) EXPECT_EQ(EffectRegistry::IsEffectFileName(c.name), c.effect) << c.name;
}

}  // namespace

TEST_F(RendererFixture, FrameWithoutEffectsDrawsNothingAndStillPresents) {
  // The build folder has no shaders: every effect is missing.
  D3D10::DirectX10Interface& renderer = StartRenderer();
  EXPECT_EQ(D3D10::EffectRegistry::DrawQuadFX->GetEffect(), nullptr);
  EXPECT_EQ(InputLayouts::PosNormalTex, nullptr);
  bus_->SendImmediate("LoadShaders");
  Recorder().ClearLog();
  renderer.Render(0.016f);
  EXPECT_TRUE(LinesStartingWith("DrawIndexed").empty());
  EXPECT_EQ(LinesStartingWith("Present").size(), 1u);
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("shaders\\explosion.fx")));
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(3.0));
}

}  // namespace graphics_test
