// Particle emitters and the particle manager, call by call on the recording device.
#include <cstring>
#include <string>
#include <vector>

#include "Core/MessageArguments.h"
#include "Core/ObjectAnnouncement.h"
#include "Graphics/ContentObjects.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/ParticleManager/ParticleManager.h"
#include "Graphics/SceneRecordingFixture.h"

namespace graphics_test {
namespace {

using D3D10::EffectRegistry;
using D3D10::ParticleEffect;
using DirectX::XMFLOAT3;
using DirectX::XMFLOAT4;

// The particle buffers hold Particle records and are bound with their size as the stride.
constexpr uint32_t kParticleBytes = sizeof(Particle);

class ParticlesTest : public SceneRecordingTest {
 protected:
  void Start(bool sceneEffects = true) {
    SceneRecordingTest::Start(sceneEffects);
    scene_->Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
  }

  ParticleManager& Particles() { return renderer_->Particles(); }
  Database& ParticleList() {
    return *scene_->Level().GetHandle<Database>("ComponentLists")->GetHandle<Database>("ParticleSystems");
  }
  bool Listed(const std::string& name) { return ParticleList().GetType(name) != META_MISSING; }

  // As the scripts' destroy request does it: the renderer hears of it, then the object goes from
  // the current level.
  void DestroyObject(const std::string& name, const std::string& namedLevel) {
    Particles().Remove(Device(), name, namedLevel);
    scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
  }

  // An object of the current level with a "ParticleSystem" component of `type`, handed to the
  // manager as the renderer's object listener does.
  DataHandle<Database> AddEmitterObject(const std::string& name, const std::string& type, float x = 0, float y = 0,
                                        float z = 0) {
    DataHandle<Database> object = scene_->AddObject(name, x, y, z);
    object->Add<Database>("ParticleSystem")->Add<std::string>(type, "Type");
    Particles().Create(Device(), &renderer_->Textures(), object, name);
    return object;
  }

  std::string Name(const void* object) { return Recorder().NameOf(object); }
  // The log line binding `buffer` alone to slot 0 as particle vertices.
  std::string Bound(const std::string& buffer) {
    return "SetVertexBuffers 0 [" + buffer + "/" + std::to_string(kParticleBytes) + "/0]";
  }

  // The lines of the log that bind vertices or a stream-out target or draw.
  std::vector<std::string> StreamLines() {
    std::vector<std::string> lines;
    for (const std::string& line : Recorder().Log())
      if (line.rfind("SetVertexBuffers", 0) == 0 || line.rfind("SetStreamOutTarget", 0) == 0 ||
          line.rfind("Draw", 0) == 0)
        lines.push_back(line);
    return lines;
  }

  static float Float(const ParticleEffect& fx, const char* name) {
    float value = -1.0f;
    const std::vector<uint8_t> bytes = VariableBytes(fx, name, 4);
    if (bytes.size() == 4) std::memcpy(&value, bytes.data(), 4);
    return value;
  }
  static XMFLOAT4 Float4(const ParticleEffect& fx, const char* name) {
    XMFLOAT4 value(-1, -1, -1, -1);
    const std::vector<uint8_t> bytes = VariableBytes(fx, name, 16);
    if (bytes.size() == 16) std::memcpy(&value, bytes.data(), 16);
    return value;
  }

  const DirectX::XMMATRIX viewProj_ = DirectX::XMMatrixIdentity();
};

#define EXPECT_FLOAT4(actual, X, Y, Z, W) \
  do {                                    \
    const XMFLOAT4 v_ = (actual);         \
    EXPECT_FLOAT_EQ(v_.x, X);             \
    EXPECT_FLOAT_EQ(v_.y, Y);             \
    EXPECT_FLOAT_EQ(v_.z, Z);             \
    EXPECT_FLOAT_EQ(v_.w, W);             \
  } while (false)

TEST_F(ParticlesTest, NewEmitterPointsUpAndSettersKeepTheirW) {
  ParticleSystem system;
  EXPECT_TRUE(system.FirstRun());
  EXPECT_EQ(system.Age(), 0.0f);
  EXPECT_EQ(system.TimeStep(), 0.0f);
  EXPECT_FLOAT4(system.EyePos(), 0, 0, 0, 1);
  EXPECT_FLOAT4(system.EmitPos(), 0, 0, 0, 1);
  EXPECT_FLOAT4(system.EmitDir(), 0, 1, 0, 0);
  system.SetEmitDir(XMFLOAT3(0, 0, 1));
  system.SetEmitPos(XMFLOAT3(1, 2, 3));
  system.SetEyePos(XMFLOAT3(4, 5, 6));
  EXPECT_FLOAT4(system.EmitDir(), 0, 0, 1, 0);
  EXPECT_FLOAT4(system.EmitPos(), 1, 2, 3, 1);
  EXPECT_FLOAT4(system.EyePos(), 4, 5, 6, 1);
}

// The first draw streams the one emitter vertex; the next streams what the first wrote; two
// draws leave both buffers where they started.
TEST_F(ParticlesTest, FirstDrawStreamsTheEmitterThenEachDrawStreamsThePreviousOutput) {
  Start();
  ParticleSystem system;
  system.Init(Device(), &EffectRegistry::ExplosionFX, nullptr, nullptr, 1000);
  gpu::Buffer* const drawVB = system.DrawVB();
  gpu::Buffer* const streamOutVB = system.StreamOutVB();
  const std::string init = Name(system.InitVB()), a = Name(drawVB), b = Name(streamOutVB);
  EXPECT_EQ(system.InitVB()->Desc().byteWidth, kParticleBytes);
  EXPECT_EQ(drawVB->Desc().byteWidth, 1000 * kParticleBytes);
  EXPECT_EQ(streamOutVB->Desc().bindFlags, gpu::BindVertexBuffer | gpu::BindStreamOutput);

  Recorder().ClearLog();
  system.Update(0.016f, 0.0f);
  system.Draw(Device(), &viewProj_);
  EXPECT_FALSE(system.FirstRun());
  // clang-format off
  EXPECT_EQ(StreamLines(), (std::vector<std::string>{Bound(init),
                                                     "SetStreamOutTarget " + b + " 0", "Draw 1 0",
                                                     "SetStreamOutTarget null 0", Bound(b),
                                                     "DrawAuto", "DrawAuto"}));  // smoke, then fire
  // clang-format on
  EXPECT_EQ(system.DrawVB(), streamOutVB);

  Recorder().ClearLog();
  system.Update(0.016f, 0.0f);
  system.Draw(Device(), &viewProj_);
  // clang-format off
  EXPECT_EQ(StreamLines(), (std::vector<std::string>{Bound(b),
                                                     "SetStreamOutTarget " + a + " 0", "DrawAuto",
                                                     "SetStreamOutTarget null 0", Bound(a),
                                                     "DrawAuto", "DrawAuto"}));
  // clang-format on
  EXPECT_EQ(system.DrawVB(), drawVB);
  EXPECT_EQ(system.StreamOutVB(), streamOutVB);
}

// The clock adds up every dt whatever game time is passed, and the effect sees it as "gGameTime".
TEST_F(ParticlesTest, TheClockAndTheEmitterReachTheEffect) {
  Start();
  ParticleSystem system;
  system.Init(Device(), &EffectRegistry::DustFX, nullptr, nullptr, 1000);
  for (int i = 0; i < 3; ++i) system.Update(0.016f, 5.0f);
  EXPECT_NEAR(system.Age(), 0.048f, 1e-6f);
  EXPECT_FLOAT_EQ(system.TimeStep(), 0.016f);
  system.SetEmitPos(XMFLOAT3(1, 2, 3));
  system.SetEmitDir(XMFLOAT3(0, 0, 1));
  system.SetEyePos(XMFLOAT3(7, 8, 9));
  system.Draw(Device(), &viewProj_);
  const ParticleEffect& fx = *EffectRegistry::DustFX;
  EXPECT_NEAR(Float(fx, "gGameTime"), 0.048f, 1e-6f);
  EXPECT_FLOAT_EQ(Float(fx, "gTimeStep"), 0.016f);
  EXPECT_FLOAT4(Float4(fx, "gEmitPosW"), 1, 2, 3, 1);
  EXPECT_FLOAT4(Float4(fx, "gEmitDirW"), 0, 0, 1, 0);
  EXPECT_FLOAT4(Float4(fx, "gEyePosW"), 7, 8, 9, 1);
}

// Before Init there is nothing to draw from; without a compiled effect in its slot an emitter
// waits, still in its first run, and starts once the effect exists.
TEST_F(ParticlesTest, DrawWaitsForInitAndForAnEffect) {
  Start();
  ParticleSystem idle;
  Recorder().ClearLog();
  idle.Update(0.016f, 0.0f);
  idle.Draw(Device(), &viewProj_);
  EXPECT_TRUE(Recorder().Log().empty());

  ParticleEffect* slot = nullptr;
  ParticleSystem waiting;
  waiting.Init(Device(), &slot, nullptr, nullptr, 10);
  Recorder().ClearLog();
  waiting.Draw(Device(), &viewProj_);
  EXPECT_TRUE(StreamLines().empty());
  EXPECT_TRUE(waiting.FirstRun());
  slot = EffectRegistry::ExplosionFX;
  waiting.Draw(Device(), &viewProj_);
  EXPECT_EQ(LinesWith("Draw 1 0").size(), 1u);
  EXPECT_FALSE(waiting.FirstRun());
}

// Start-up builds the explosion array (four images), the random texture, the dust array (three)
// and the blink array (two), in that order, and keeps them under their names in the cache.
TEST_F(ParticlesTest, StartUpBuildsTheTextureArraysInOrder) {
  Start();
  std::vector<std::string> made;
  for (const std::string& line : Recorder().Log()) {
    // Arrays of images only: other 64 x 64 single textures (the occlusion noise) load at start-up too.
    if (line.find(" 64x64 ") != std::string::npos && line.find("array=") != std::string::npos &&
        line.find("array=1 ") == std::string::npos)
      made.push_back(line.substr(line.find("array="), 7));
    else if (line.rfind("CreateTexture1D", 0) == 0 && line.find(" 1024 ") != std::string::npos)
      made.push_back("random");
  }
  EXPECT_EQ(made, (std::vector<std::string>{"array=4", "random", "array=3", "array=2"}));
  for (const char* name : {"explosions", "dust", "blink"}) EXPECT_TRUE(renderer_->Textures().Contains(name)) << name;
  EXPECT_EQ(Particles().Textures(ParticleManager::kExplosionTextures),
            renderer_->Textures().GetTextureArray(Device(), "explosions", {}));
}

// Each type of the table: its effect slot, its texture array and its capacity.
TEST_F(ParticlesTest, TypesTakeTheirEffectTexturesAndCapacity) {
  Start();
  struct Row {
    const char* type;
    ParticleEffect* const* effect;
    ParticleManager::TextureArray textures;
    uint32_t capacity;
  };
  const Row rows[] = {
      {"Explosion", &EffectRegistry::ExplosionFX, ParticleManager::kExplosionTextures, 1000},
      {"ExplosionSmall", &EffectRegistry::ExplosionSmallFX, ParticleManager::kExplosionTextures, 1000},
      {"ExplosionMine", &EffectRegistry::ExplosionMineFX, ParticleManager::kExplosionTextures, 1000},
      {"Dust", &EffectRegistry::DustFX, ParticleManager::kDustTextures, 1000},
      {"Blink", &EffectRegistry::BlinkFX, ParticleManager::kBlinkTextures, 200},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    const std::string name = std::string("Obj") + row.type;
    AddEmitterObject(name, row.type);
    ParticleSystem* system = Particles().Find(name);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->MaxParticles(), row.capacity);
    EXPECT_EQ(system->StreamOutVB()->Desc().byteWidth, row.capacity * kParticleBytes);
    ASSERT_NE(*row.effect, nullptr);
    EXPECT_EQ(system->CurrentEffect(), *row.effect);
    EXPECT_NE(Particles().Textures(row.textures), nullptr);
    EXPECT_EQ(system->TexArray(), Particles().Textures(row.textures));
    EXPECT_TRUE(Listed(name));
  }
  EXPECT_EQ(Particles().Count(), 5u);
  EXPECT_NE(Particles().RandomTexture(), nullptr);
}

// A type outside the table, in any spelling, is listed without an emitter and said once; its
// entry leaves the list with its object all the same, or the next frame's walk would read the
// freed component.
TEST_F(ParticlesTest, UnknownTypesAreListedWithoutAnEmitterAndLeaveTheListWithTheirObject) {
  Start();
  testing::internal::CaptureStdout();
  AddEmitterObject("Lower", "explosion");
  AddEmitterObject("Other", "Smoke");
  EXPECT_EQ(Particles().Count(), 0u);
  EXPECT_TRUE(Listed("Lower"));
  EXPECT_TRUE(Listed("Other"));
  Particles().Update(nullptr);  // skips both
  Particles().Update(nullptr);
  EXPECT_EQ(
      testing::internal::GetCapturedStdout(),
      "ParticleManager: object \"Lower\" in level \"Arena\": its \"ParticleSystem\" \"Type\" names \"explosion\", "
      "which is no particle type; not drawn\n"
      "ParticleManager: object \"Other\" in level \"Arena\": its \"ParticleSystem\" \"Type\" names \"Smoke\", "
      "which is no particle type; not drawn\n");
  DestroyObject("Lower", "Arena");
  EXPECT_FALSE(Listed("Lower"));
  EXPECT_TRUE(Listed("Other"));
  Particles().Update(nullptr);

  AddEmitterObject("Boom", "Explosion");
  DestroyObject("Boom", "Arena");
  EXPECT_EQ(Particles().Find("Boom"), nullptr);
  EXPECT_FALSE(Listed("Boom"));
}

// A destruction naming a level the object was not listed in (a script can name any, loaded or
// not) still takes its entry out of the level it was listed in, with or without an emitter.
TEST_F(ParticlesTest, ADestructionNamingAnotherLevelLeavesNoEntryBehind) {
  Start();
  SceneBuilder elsewhere(*root_, "Elsewhere");
  elsewhere.Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
  *root_->GetHandle<std::string>("CurrentLevel") = "Arena";
  struct Case {
    const char* type;
    const char* namedLevel;
  };
  const Case cases[] = {{"Smoke", "Elsewhere"}, {"Smoke", "Nowhere"}, {"Dust", "Elsewhere"}, {"Dust", "Nowhere"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " named in " + c.namedLevel);
    AddEmitterObject("Puff", c.type);
    ASSERT_TRUE(Listed("Puff"));
    DestroyObject("Puff", c.namedLevel);
    EXPECT_FALSE(Listed("Puff"));
    EXPECT_EQ(Particles().Find("Puff"), nullptr);
    Particles().Update(nullptr);
  }
}

// One name listed in two loaded levels: a destruction naming one of them leaves the other's
// entry, whose object is still there.
TEST_F(ParticlesTest, ADestructionTakesOnlyTheEntryOfTheLevelItNames) {
  Start();
  AddEmitterObject("Star", "Smoke");
  SceneBuilder next(*root_, "Next");
  next.Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
  DataHandle<Database> object = next.AddObject("Star");
  object->Add<Database>("ParticleSystem")->Add<std::string>("Smoke", "Type");
  Particles().Create(Device(), &renderer_->Textures(), object, "Star");
  Particles().Remove(Device(), "Star", "Next");
  next.Level().GetHandle<Database>("GameObjects")->Remove("Star");
  EXPECT_EQ(next.Level().GetHandle<Database>("ComponentLists")->GetHandle<Database>("ParticleSystems")->GetType("Star"),
            META_MISSING);
  EXPECT_TRUE(Listed("Star"));
}

// Creating an object again under its name replaces its emitter: one system, one stream-out.
TEST_F(ParticlesTest, RecreatedObjectKeepsOneEmitter) {
  Start();
  AddEmitterObject("Boom", "Explosion");
  AddEmitterObject("Boom", "Explosion");
  EXPECT_EQ(Particles().Count(), 1u);
  Recorder().ClearLog();
  Particles().Draw(Device(), &viewProj_, 0.016f);
  EXPECT_EQ(LinesWith("Draw 1 0").size(), 1u);
}

// Update places each emitter at its object and gives it the eye and, when the component has
// one, the emit direction; without one the emitter keeps pointing up.
TEST_F(ParticlesTest, UpdateMovesEmittersToTheirObjects) {
  Start();
  AddEmitterObject("Up", "Dust", 1, 2, 3);
  DataHandle<Database> aimed = AddEmitterObject("Aimed", "Dust", -4, 0, 5);
  DataHandle<Database> component = aimed->GetHandle<Database>("ParticleSystem");
  component->Add<double>(1.0, "EmitDirectionX");
  component->Add<double>(0.0, "EmitDirectionY");
  component->Add<double>(0.0, "EmitDirectionZ");
  const XMFLOAT3 eye(0, 10, -20);
  Particles().Update(&eye);
  EXPECT_FLOAT4(Particles().Find("Up")->EmitPos(), 1, 2, 3, 1);
  EXPECT_FLOAT4(Particles().Find("Up")->EmitDir(), 0, 1, 0, 0);
  EXPECT_FLOAT4(Particles().Find("Up")->EyePos(), 0, 10, -20, 1);
  EXPECT_FLOAT4(Particles().Find("Aimed")->EmitPos(), -4, 0, 5, 1);
  EXPECT_FLOAT4(Particles().Find("Aimed")->EmitDir(), 1, 0, 0, 0);
}

// A component without "Type" and a level without the list are the assertions; the first is
// listed all the same, as the list comes first.
TEST_F(ParticlesTest, MissingTypeOrListIsTheAssertion) {
  Start();
  DataHandle<Database> object = scene_->AddObject("NoType");
  object->Add<Database>("ParticleSystem");
  Particles().Create(Device(), &renderer_->Textures(), object, "NoType");
  EXPECT_EQ(FailedChecks(), (std::vector<std::string>{"All particles must have a Type variable in the database (no "
                                                      "string \"Type\" in the \"ParticleSystem\" of object "
                                                      "\"NoType\" in level \"Arena\")"}));
  EXPECT_TRUE(Listed("NoType"));

  FailedChecks().clear();
  scene_->Level().GetHandle<Database>("ComponentLists")->Remove("ParticleSystems");
  AddEmitterObject("NoList", "Explosion");
  EXPECT_EQ(FailedChecks(), (std::vector<std::string>{"Um hello? component list much? (no database "
                                                      "\"ParticleSystems\" in the \"ComponentLists\" of level "
                                                      "\"Arena\")"}));
  EXPECT_EQ(Particles().Find("NoList"), nullptr);
}

// Scene-set types created before "LoadShaders" wait without drawing and start once it comes.
TEST_F(ParticlesTest, EmittersCreatedBeforeTheirEffectStartWhenItIsLoaded) {
  Start(false);
  AddEmitterObject("Puff", "Dust");
  ASSERT_NE(Particles().Find("Puff"), nullptr);
  Recorder().ClearLog();
  Particles().Draw(Device(), &viewProj_, 0.016f);
  EXPECT_TRUE(StreamLines().empty());
  bus_->SendImmediate("LoadShaders");
  Recorder().ClearLog();
  Particles().Draw(Device(), &viewProj_, 0.016f);
  EXPECT_EQ(LinesWith("Draw 1 0").size(), 1u);
}

// While the game is paused the frame still advances and draws every emitter, but the renderer's
// update does not move them to their objects.
TEST_F(ParticlesTest, PausedEmittersKeepAdvancingButDoNotMove) {
  Start();
  DataHandle<Database> object = AddEmitterObject("Boom", "Explosion", 1, 2, 3);
  *root_->GetHandle<bool>("isGamePaused") = false;
  renderer_->Update(0.016f);
  EXPECT_FLOAT4(Particles().Find("Boom")->EmitPos(), 1, 2, 3, 1);

  *root_->GetHandle<bool>("isGamePaused") = true;
  *object->GetHandle<Database>("Transform")->GetHandle<double>("PositionX") = 9.0;
  Recorder().ClearLog();
  renderer_->Update(0.016f);
  renderer_->Render(0.016f);
  EXPECT_FLOAT4(Particles().Find("Boom")->EmitPos(), 1, 2, 3, 1);
  EXPECT_FLOAT_EQ(Particles().Find("Boom")->Age(), 0.016f);
  EXPECT_EQ(LinesWith("Draw 1 0").size(), 1u);
}

// Unloading a level drops the emitters created in it and no others.
TEST_F(ParticlesTest, UnloadingALevelDropsItsEmitters) {
  Start();
  AddEmitterObject("Boom", "Explosion");
  AddEmitterObject("Puff", "Dust");
  SceneBuilder next(*root_, "Next");
  next.Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
  DataHandle<Database> object = next.AddObject("Star");
  object->Add<Database>("ParticleSystem")->Add<std::string>("Blink", "Type");
  Particles().Create(Device(), &renderer_->Textures(), object, "Star");
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(Particles().Find("Boom"), nullptr);
  EXPECT_EQ(Particles().Find("Puff"), nullptr);
  EXPECT_NE(Particles().Find("Star"), nullptr);
  EXPECT_EQ(Particles().Count(), 1u);
}

// An emitter whose object lacks a key the update reads: one line, and it is neither moved,
// advanced nor drawn while the level's other emitters go on.
TEST_F(ParticlesTest, AnEmitterLackingAKeyIsRefusedOnceAndNeitherUpdatedNorDrawn) {
  const content::Reader& reader = content::kParticleReader;
  Start();
  AddReaderParts(*AddEmitterObject("Good", "Dust"), reader);
  int index = 0;
  for (const ContentBreak& broken : BreaksOf(reader)) {
    SCOPED_TRACE(broken.Name());
    const std::string name = "Broken" + std::to_string(index++);
    DataHandle<Database> object = AddEmitterObject(name, "Dust", 5, 6, 7);
    AddReaderParts(*object, reader);
    broken.Apply(*object);
    const XMFLOAT3 eye(0, 10, -20);
    Recorder().ClearLog();
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 2; ++frame) {
      Particles().Update(&eye);
      Particles().Draw(Device(), &viewProj_, 0.016f);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), ArenaLine(broken, reader, name));
    const ParticleSystem& system = *Particles().Find(name);
    EXPECT_EQ(LinesWith("SetStreamOutTarget").size(), 4u);  // into and out of the good one's target, twice
    EXPECT_TRUE(LinesWith(Name(system.InitVB())).empty());
    EXPECT_EQ(system.Age(), 0.0f);
    EXPECT_TRUE(system.FirstRun());
    EXPECT_FLOAT4(system.EyePos(), 0, 0, 0, 1);
    DestroyObject(name, "Arena");
  }
  EXPECT_NEAR(Particles().Find("Good")->Age(), 0.016f * 2 * static_cast<float>(index), 1e-4f);
  EXPECT_TRUE(FailedChecks().empty());
}

// An object made with content the update cannot read is refused at once: its emitter waits even
// through paused frames, in which no update runs, until its object has what is read.
TEST_F(ParticlesTest, AnEmitterMadeBrokenWaitsFromTheStart) {
  Start();
  DataHandle<Database> object = scene_->AddObject("Puff");
  object->GetHandle<Database>("Transform")->Remove("PositionX");
  object->Add<Database>("ParticleSystem")->Add<std::string>("Dust", "Type");
  testing::internal::CaptureStdout();
  Particles().Create(Device(), &renderer_->Textures(), object, "Puff");
  Recorder().ClearLog();
  Particles().Draw(Device(), &viewProj_, 0.016f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "ParticleManager: object \"Puff\" in level \"Arena\": its \"Transform\" has no double \"PositionX\"; its "
            "\"ParticleSystem\" is not drawn\n");
  EXPECT_TRUE(StreamLines().empty());
  object->GetHandle<Database>("Transform")->Add<double>(3.0, "PositionX");
  Particles().Update(nullptr);
  Particles().Draw(Device(), &viewProj_, 0.016f);
  EXPECT_FLOAT4(Particles().Find("Puff")->EmitPos(), 3, 0, 0, 1);
  EXPECT_EQ(LinesWith("Draw 1 0").size(), 1u);
}

// A value where the whole component belongs: one line when the object is made, again when it is
// made again, and nothing listed.
TEST_F(ParticlesTest, AValueWhereTheComponentBelongsIsRefusedWhenTheObjectIsMade) {
  Start();
  DataHandle<Database> object = scene_->AddObject("Flat");
  object->Add<double>(1.0, "ParticleSystem");
  const std::string line =
      "ParticleManager: object \"Flat\" in level \"Arena\": it has no database \"ParticleSystem\"; not drawn\n";
  testing::internal::CaptureStdout();
  Particles().Create(Device(), &renderer_->Textures(), object, "Flat");
  Particles().Create(Device(), &renderer_->Textures(), object, "Flat");
  Particles().Update(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_FALSE(Listed("Flat"));
  EXPECT_EQ(Particles().Count(), 0u);
  testing::internal::CaptureStdout();
  AnnounceObject(msg::msgObjectCreated, object, "Flat", "Arena");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), line);
  EXPECT_TRUE(FailedChecks().empty());
}

}  // namespace
}  // namespace graphics_test
