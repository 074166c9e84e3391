// Particle emitters in the real frame on the GL device (llvmpipe): growth, where they light the frame,
// the explosion effect's reload and level switches, in a copy of the game's working folder.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Graphics/RenderInterface/DirectX/DirectX10/DirectX10Interface.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RendererGlFixture.h"
#include "Support/SceneObjects.h"
#include "Support/WorkingFolder.h"
#include "tools/TextureGen/ParticleTextures.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using gpu::test::Rgba;
namespace so = scene_objects;

constexpr unsigned kWidth = 640, kHeight = 360;

// Pixels of a frame region whose brightest channel passes a threshold.
struct Lit {
  int count = 0;
  int redder = 0;   // of those, red above green
  int greener = 0;  // green above red
};

class ParticlesGlTest : public RendererGlTest {
 protected:
  ParticlesGlTest() : RendererGlTest(kWidth, kHeight) {}

  // The renderer with the scene effects and a level seen from 10 units in front of the origin.
  DataHandle<Database> StartLevel(const std::string& name) {
    if (!renderer_) {
      renderer_ = std::make_unique<D3D10::DirectX10Interface>(kWidth, kHeight);
      EXPECT_TRUE(renderer_->Init(window_));
      Deliver();
      bus_->SendImmediate("ChangeResolution", MakeAbstractPointer(std::string("640x360")));
      bus_->SendImmediate("LoadShaders");
      *root_->GetHandle<bool>("isGamePaused") = false;
      query_ = gpu::GpuRef<gpu::Query>::Adopt(renderer_->GetDevice()->CreateQuery(gpu::QueryKind::StreamOutStatistics));
    }
    DataHandle<Database> level = so::AddLevel(*root_, name);
    so::AddMainCamera(level, {0, 0, -10}, {0, 0, 1});
    return level;
  }

  static void AddEmitter(const DataHandle<Database>& level, const std::string& name, const std::string& type,
                         XMFLOAT3 position) {
    so::AddObject(level, name, position)->Add<Database>("ParticleSystem")->Add<std::string>(type, "Type");
  }

  // One frame; returns the particles the frame's stream-out passes wrote.
  uint64_t Frame() {
    query_->Begin();
    renderer_->Update(0.016f);
    renderer_->Render(0.016f);
    query_->End();
    gpu::StreamOutStatistics stats;
    EXPECT_TRUE(query_->GetData(&stats));
    return stats.primitivesWritten;
  }

  // Lit pixels of the composed frame within [x0, x1) x [y0, y1).
  Lit LitIn(unsigned x0, unsigned y0, unsigned x1, unsigned y1) {
    const std::vector<Rgba> pixels = ReadFrame();
    Lit lit;
    for (unsigned y = y0; y < y1; ++y) {
      for (unsigned x = x0; x < x1; ++x) {
        const Rgba& p = pixels.at(y * kWidth + x);
        if (std::max({p[0], p[1], p[2]}) < 48) continue;
        ++lit.count;
        lit.redder += p[0] > p[1];
        lit.greener += p[1] > p[0];
      }
    }
    return lit;
  }
  Lit LitInCentre() { return LitIn(kWidth / 2 - 60, kHeight / 2 - 60, kWidth / 2 + 60, kHeight / 2 + 60); }
  Lit LitOutside() {
    Lit left = LitIn(0, 0, 120, kHeight), right = LitIn(kWidth - 120, 0, kWidth, kHeight);
    return Lit{left.count + right.count, 0, 0};
  }

  WorkingFolder folder_{std::string(std::getenv("HP_SOURCE_DIR")) + "/Game"};
  gpu::GpuRef<gpu::Query> query_;
};

// An explosion releases its whole burst in its first frame and keeps it streaming, lighting the
// frame around its place, nowhere far from it; before it exists nothing is lit.
TEST_F(ParticlesGlTest, ExplosionBurstsAtOnceAndLightsTheFrameWhereItIs) {
  DataHandle<Database> level = StartLevel("Arena");
  so::AnnounceLevel(*bus_, level, "Arena");
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(LitInCentre().count, 0);

  AddEmitter(level, "Boom", "Explosion", {0, 0, 0});
  bus_->SendImmediate("msgObjectCreated",
                      MakeAbstractPointer(level.GetHandle<Database>("GameObjects")->GetHandle<Database>("Boom")),
                      MakeAbstractPointer(std::string("Boom")), MakeAbstractPointer(std::string("Arena")));
  std::vector<uint64_t> counts;
  for (int i = 0; i < 5; ++i) counts.push_back(Frame());
  EXPECT_GT(counts[0], 1u);  // the emitter and its burst
  for (size_t i = 1; i < counts.size(); ++i) EXPECT_EQ(counts[i], counts[0]) << i;
  const Lit centre = LitInCentre();
  EXPECT_GT(centre.count, 100);
  EXPECT_GT(centre.redder, centre.count / 2);  // fire colours
  EXPECT_EQ(LitOutside().count, 0);
}

// Rebuilding explosion.fx while explosions exist: they keep streaming their particles and drawing
// them, now with the new file's look (green quads).
TEST_F(ParticlesGlTest, ReloadingTheExplosionEffectKeepsEmittersDrawing) {
  DataHandle<Database> level = StartLevel("Arena");
  AddEmitter(level, "Boom", "Explosion", {0, 0, 0});
  AddEmitter(level, "Bang", "Explosion", {0.5f, 0, 0});
  so::AnnounceLevel(*bus_, level, "Arena");
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_GT(LitInCentre().redder, 100);

  std::stringstream source;
  source << std::ifstream("shaders/explosion.fx").rdbuf();
  std::string text = source.str();
  const std::string shade = "outColor = texture(gTexArray, vec3(gTex, gSlice)) * gTint;";
  const size_t at = text.find(shade);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, shade.size(), "outColor = vec4(0.0, 1.0, 0.0, 1.0);");
  WorkingFolder::Write("shaders/explosion.fx", text);
  bus_->SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("shaders\\explosion.fx")));

  const uint64_t before = Frame();
  EXPECT_GT(before, 2u);
  EXPECT_EQ(Frame(), before);
  const Lit centre = LitInCentre();
  EXPECT_GT(centre.greener, 100);
  EXPECT_EQ(centre.redder, 0);
}

// Switching levels drops the old level's emitters: nothing streams or lights the frame after the
// unload, and the new level's own emitter starts from its first run.
TEST_F(ParticlesGlTest, LevelSwitchLeavesNoEmitterOfTheOldLevel) {
  DataHandle<Database> arena = StartLevel("Arena");
  AddEmitter(arena, "Boom", "Explosion", {0, 0, 0});
  so::AnnounceLevel(*bus_, arena, "Arena");
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(renderer_->Particles().Count(), 1u);

  // As the level manager does it: the next level is current when the old one's end is announced.
  DataHandle<Database> next = StartLevel("Next");
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  so::AnnounceLevel(*bus_, next, "Next");
  EXPECT_EQ(renderer_->Particles().Count(), 0u);
  EXPECT_EQ(Frame(), 0u);
  EXPECT_EQ(LitInCentre().count, 0);

  AddEmitter(next, "Star", "Blink", {0, 0, 0});
  bus_->SendImmediate("msgObjectCreated",
                      MakeAbstractPointer(next.GetHandle<Database>("GameObjects")->GetHandle<Database>("Star")),
                      MakeAbstractPointer(std::string("Star")), MakeAbstractPointer(std::string("Next")));
  EXPECT_EQ(renderer_->Particles().Count(), 1u);
  EXPECT_GE(Frame(), 1u);
}

// Level 0 of one slice of a texture array, RGBA rows from the top.
std::vector<uint8_t> SliceOf(gpu::Device& device, gpu::ShaderResourceView* view, uint32_t slice) {
  auto* texture = static_cast<gpu::Texture2D*>(view->GetResource());
  gpu::Texture2DDesc desc = texture->Desc();
  desc.usage = gpu::Usage::Staging;
  desc.bindFlags = 0;
  desc.cpuAccessFlags = gpu::CpuAccessRead;
  gpu::GpuRef<gpu::Texture2D> staging = gpu::GpuRef<gpu::Texture2D>::Adopt(device.CreateTexture2D(desc, nullptr));
  std::vector<uint8_t> bytes;
  if (!staging) return bytes;
  device.CopyResource(staging.Get(), texture);
  gpu::MappedSubresource mapped;
  const uint32_t subresource = staging->Subresource(0, slice);
  if (!staging->Map(subresource, gpu::MapType::Read, &mapped)) return bytes;
  bytes.resize(static_cast<size_t>(desc.width) * desc.height * 4);
  for (uint32_t y = 0; y < desc.height; ++y)
    std::memcpy(&bytes[static_cast<size_t>(y) * desc.width * 4],
                static_cast<const uint8_t*>(mapped.data) + y * mapped.rowPitch, desc.width * 4u);
  staging->Unmap(subresource);
  return bytes;
}

// Each particle type's texture array holds the generated images in its slice order, so a type's
// particle kinds draw the images their effect expects.
TEST_F(ParticlesGlTest, TextureArraysHoldTheParticleImagesInSliceOrder) {
  StartLevel("Arena");
  struct Array {
    ParticleManager::TextureArray which;
    std::vector<std::string> files;
  };
  const Array arrays[] = {
      {ParticleManager::kExplosionTextures, {"FlashPT01.png", "SmokePT01.png", "SparkPT01.png", "ShockwavePT01.png"}},
      {ParticleManager::kDustTextures, {"DustPT01.png", "ShrapnelPT01.png", "ShrapnelPT02.png"}},
      {ParticleManager::kBlinkTextures, {"SmokePT01.png", "BlinkPT01.png"}},
  };
  for (const Array& array : arrays) {
    gpu::ShaderResourceView* view = renderer_->Particles().Textures(array.which);
    ASSERT_NE(view, nullptr);
    for (uint32_t slice = 0; slice < array.files.size(); ++slice) {
      SCOPED_TRACE(array.files[slice]);
      const texgen::TextureFile* file = nullptr;
      for (const texgen::TextureFile& candidate : texgen::ParticleTextures())
        if (array.files[slice] == candidate.name) file = &candidate;
      ASSERT_NE(file, nullptr);
      EXPECT_TRUE(SliceOf(*renderer_->GetDevice(), view, slice) == file->make().pixels);
    }
  }
}

// One particle effect file, the registry slot it is compiled into and the array it draws from.
struct EffectCase {
  const char* name;
  D3D10::ParticleEffect* const* slot;
  ParticleManager::TextureArray textures;
};

void PrintTo(const EffectCase& effect, std::ostream* out) { *out << effect.name; }

class ParticleEffectGlTest : public ParticlesGlTest, public testing::WithParamInterface<EffectCase> {
 protected:
  // An emitter of the tested effect at the origin, seen from 10 units in front (after StartLevel).
  void MakeSystem(ParticleSystem& system) {
    ParticleManager& manager = renderer_->Particles();
    ASSERT_NE(*GetParam().slot, nullptr);
    ASSERT_NE(manager.Textures(GetParam().textures), nullptr);
    system.Init(renderer_->GetDevice(), GetParam().slot, manager.Textures(GetParam().textures), manager.RandomTexture(),
                1000);
    system.SetEyePos({0, 0, -10});
  }

  // One frame of `dt` seconds into the scene texture; returns the particles its stream-out wrote.
  uint64_t Step(ParticleSystem& system, float dt) {
    const XMMATRIX viewProj =
        XMMatrixMultiply(XMMatrixLookAtRH(XMVectorSet(0, 0, -10, 1), XMVectorSet(0, 0, 0, 1), XMVectorSet(0, 1, 0, 0)),
                         XMMatrixPerspectiveFovRH(0.25f * 3.14159f, float(kWidth) / kHeight, 1.0f, 1000.0f));
    RenderTexture& scene = renderer_->SceneTexture();
    scene.Begin(false);
    system.Update(dt, 0.0f);
    query_->Begin();
    system.Draw(renderer_->GetDevice(), &viewProj);
    query_->End();
    scene.End();
    gpu::StreamOutStatistics stats;
    EXPECT_TRUE(query_->GetData(&stats));
    return stats.primitivesWritten;
  }

  // Pixels of the middle of the scene texture that something lit.
  int LitInScene() {
    RenderTexture& scene = renderer_->SceneTexture();
    const std::vector<Rgba> pixels = Read(scene.GetColorTexture());
    const unsigned width = scene.Width(), height = scene.Height();
    int lit = 0;
    for (unsigned y = height / 4; y < height * 3 / 4; ++y)
      for (unsigned x = width / 4; x < width * 3 / 4; ++x) {
        const Rgba& p = pixels.at(y * width + x);
        lit += std::max({p[0], p[1], p[2]}) > 16;
      }
    return lit;
  }
};

// Every particle effect, driven by an emitter at the origin for half a second in front of the
// camera: its particles are released and kept (the stream-out count rises above the emitter
// alone) and they reach the scene texture around the emitter.
TEST_P(ParticleEffectGlTest, ReleasesParticlesAndDrawsThemAroundTheEmitter) {
  StartLevel("Arena");
  ParticleSystem system;
  MakeSystem(system);
  uint64_t most = 0;
  for (int i = 0; i < 30; ++i) most = std::max(most, Step(system, 0.016f));
  EXPECT_GT(most, 3u);
  EXPECT_GT(LitInScene(), 20);
}

using ExplosionBurstGlTest = ParticleEffectGlTest;

// An explosion's burst leaves once, in its first frame, however long that frame is: a first frame
// of 0.2 s (a slow machine) releases and draws the same particles as one of 1/60 s, and later
// frames release nothing more, whether they come at 10 or at 60 a second.
TEST_P(ExplosionBurstGlTest, TheBurstIsTheSameWhateverTheFrameRate) {
  StartLevel("Arena");
  ParticleSystem slow, fast;
  MakeSystem(slow);
  MakeSystem(fast);
  const uint64_t slowFirst = Step(slow, 0.2f);
  EXPECT_GT(LitInScene(), 20) << "the explosion is drawn in its first frame";
  const uint64_t fastFirst = Step(fast, 1.0f / 60);
  EXPECT_GT(slowFirst, 20u) << "the emitter and its burst";
  EXPECT_EQ(slowFirst, fastFirst);
  // A tenth of a second on: one frame at 10 a second, six at 60, the burst's particles as old in both.
  const uint64_t slowLater = Step(slow, 0.1f);
  uint64_t fastLater = 0;
  for (int i = 0; i < 6; ++i) fastLater = Step(fast, 1.0f / 60);
  EXPECT_EQ(slowLater, slowFirst);
  EXPECT_EQ(fastLater, slowLater);
}

INSTANTIATE_TEST_SUITE_P(
    Explosions, ExplosionBurstGlTest,
    testing::Values(
        EffectCase{"explosion", &D3D10::EffectRegistry::ExplosionFX, ParticleManager::kExplosionTextures},
        EffectCase{"ExplosionSmall", &D3D10::EffectRegistry::ExplosionSmallFX, ParticleManager::kExplosionTextures},
        EffectCase{"ExplosionMine", &D3D10::EffectRegistry::ExplosionMineFX, ParticleManager::kExplosionTextures}),
    [](const testing::TestParamInfo<EffectCase>& tested) { return std::string(tested.param.name); });

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Effects, ParticleEffectGlTest,
    testing::Values(EffectCase{"explosion", &D3D10::EffectRegistry::ExplosionFX, ParticleManager::kExplosionTextures},
                    EffectCase{"ExplosionSmall", &D3D10::EffectRegistry::ExplosionSmallFX,
                               ParticleManager::kExplosionTextures},
                    EffectCase{"ExplosionMine", &D3D10::EffectRegistry::ExplosionMineFX,
                               ParticleManager::kExplosionTextures},
                    EffectCase{"Dust", &D3D10::EffectRegistry::DustFX, ParticleManager::kDustTextures},
                    EffectCase{"Blink", &D3D10::EffectRegistry::BlinkFX, ParticleManager::kBlinkTextures},
                    EffectCase{"Fire", &D3D10::EffectRegistry::FireFX, ParticleManager::kExplosionTextures},
                    EffectCase{"Rain", &D3D10::EffectRegistry::RainFX, ParticleManager::kExplosionTextures}),
    [](const testing::TestParamInfo<EffectCase>& tested) { return std::string(tested.param.name); });
// clang-format on

}  // namespace
}  // namespace graphics_test
