// The renderer's scene listeners on the recording device: the managers' order, level set-up and unload,
// the sprite colour messages, and what scripts may not send.
#include <cstdio>
#include <cstdlib>

#include "Core/Vector4.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/Effects/EffectRegistry.h"
#include "Graphics/RenderInterface/DirectX/DirectX10/SceneRouting.h"
#include "RendererFixture.h"

using namespace DirectX;

namespace graphics_test {
namespace {

using D3D10::DirectX10Interface;
using Strings = std::vector<std::string>;

// Stand-ins for the four managers that write every call into one shared list.
struct CallLog {
  // Each fake appends "kind+name" when it creates and "kind-name@level" when it destroys, so one
  // shared list shows how the calls to all four managers interleave.
  Strings calls;
};
// Ignores the device and the handle it is given, so the routing test can pass a null device and an
// empty handle.
struct FakeMeshes {
  CallLog& log;
  void CreateMeshComponent(gpu::Device*, const DataHandle<Database>&, const std::string& n) {
    log.calls.push_back("mesh+" + n);
  }
  void DestroyMeshComponent(gpu::Device*, const std::string& n, const std::string& l) {
    log.calls.push_back("mesh-" + n + "@" + l);
  }
};
struct FakeModels {
  CallLog& log;
  void CreateModelComponent(gpu::Device*, TextureCache&, const DataHandle<Database>&, const std::string& n) {
    log.calls.push_back("model+" + n);
  }
  void DestroyModelComponent(gpu::Device*, const std::string& n, const std::string& l) {
    log.calls.push_back("model-" + n + "@" + l);
  }
};
struct FakeLights {
  CallLog& log;
  void CreateLight(gpu::Device*, const DataHandle<Database>&, const std::string& n) {
    log.calls.push_back("light+" + n);
  }
  void DestroyLight(gpu::Device*, const std::string& n, const std::string& l) {
    log.calls.push_back("light-" + n + "@" + l);
  }
};
struct FakeParticles {
  CallLog& log;
  // Unlike the other fakes, the particle fake's create takes the texture cache by pointer and its
  // destroy is named Remove; each fake copies the signature the routing functions call on that
  // manager.
  void Create(gpu::Device*, TextureCache*, const DataHandle<Database>&, const std::string& n) {
    log.calls.push_back("particle+" + n);
  }
  void Remove(gpu::Device*, const std::string& n, const std::string& l) {
    log.calls.push_back("particle-" + n + "@" + l);
  }
};

// Destruction uses the same order as creation, meshes then models, lights and particles; it is not
// reversed.
TEST(SceneRouting, ObjectsReachMeshesModelsLightsParticlesInThatOrderBothWays) {
  CallLog log;
  FakeMeshes meshes{log};
  FakeModels models{log};
  FakeLights lights{log};
  FakeParticles particles{log};
  TextureCache textures;
  // "Lamp" is the object name; on destroy, "Arena" is the level name, which the fakes record after
  // "@".
  D3D10::CreateObjectComponents(nullptr, textures, meshes, models, lights, particles, DataHandle<Database>(), "Lamp");
  D3D10::DestroyObjectComponents(nullptr, meshes, models, lights, particles, "Lamp", "Arena");
  EXPECT_EQ(log.calls, (Strings{"mesh+Lamp", "model+Lamp", "light+Lamp", "particle+Lamp", "mesh-Lamp@Arena",
                                "model-Lamp@Arena", "light-Lamp@Arena", "particle-Lamp@Arena"}));
}

// Sends a failed check's expression and details to stderr, where death tests look, and ends the process.
void FailureToStderr(const char* expression, const char* details, const char*, int) {
  // Writes "expression | details", the text that the death test's pattern in
  // ColourWithoutACurrentLevelFails matches, for example "!dhCurLevel.IsValid() | Current level
  // not found".
  std::fprintf(stderr, "%s | %s\n", expression, details);
  // Ending the process is what lets EXPECT_DEATH see the check fire; returning would let the
  // handler go on.
  std::abort();
}

class SceneRoutingTest : public RendererFixture {
 protected:
  // Each test installs the stderr handler, and the destructor puts back whatever handler was there
  // before, so fixtures that follow keep their own.
  SceneRoutingTest() { previousHandler_ = SetAssertHandler(&FailureToStderr); }
  ~SceneRoutingTest() override { SetAssertHandler(previousHandler_); }

  DataHandle<Database> AddLevel(const std::string& name) { return scene_objects::AddLevel(*root_, name); }

  // An object of `level` with a sprite component of `kind` coloured `color` (an XMFLOAT4 or Vector4).
  template <class Color>
  DataHandle<Color> AddSprite(const DataHandle<Database>& level, const std::string& object, const char* kind,
                              const Color& color) {
    // The colour lives at level/"GameObjects"/object/kind/"Color"; the returned handle lets the
    // test read the colour after each message.
    DataHandle<Database> sprite = level.GetHandle<Database>("GameObjects")->Add<Database>(object)->Add<Database>(kind);
    return sprite->Add<Color>(color, "Color");
  }

  AssertHandler previousHandler_ = nullptr;
};

TEST_F(SceneRoutingTest, ObjectWithAMeshAndALightGetsBothAndLosesBoth) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = scene_objects::AddLevel(*root_, "Arena");
  DataHandle<Database> lamp = scene_objects::AddDirectionalLight(level, "Lamp", {0, -1, 0});
  scene_objects::AddMesh(lamp, "Box.mesh", {1, 1, 1, 1});
  DataHandle<Database> lists = level.GetHandle<Database>("ComponentLists");
  // "msgObjectCreated" carries the object's handle, its name and its level name, in that order.
  bus_->SendImmediate("msgObjectCreated", MakeAbstractPointer(lamp), MakeAbstractPointer(std::string("Lamp")),
                      MakeAbstractPointer(std::string("Arena")));
  // The mesh handler lists the object under the level's "ComponentLists/Meshes" as a database
  // entry, and the entry is gone after destruction.
  EXPECT_EQ(lists.GetHandle<Database>("Meshes")->GetType("Lamp"), META_OTHER);
  EXPECT_NE(renderer.Lights().Find("Lamp"), nullptr);
  bus_->SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Lamp")),
                      MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(lists.GetHandle<Database>("Meshes")->GetType("Lamp"), META_MISSING);
  EXPECT_EQ(renderer.Lights().Find("Lamp"), nullptr);
}

TEST_F(SceneRoutingTest, UnloadingALevelWithObjectsDropsEveryLight) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = scene_objects::AddLevel(*root_, "Arena");
  scene_objects::AddDirectionalLight(level, "Sun", {0, -1, 0});
  scene_objects::AddDirectionalLight(level, "Moon", {0, -1, 1});
  // Announcing the level creates a light for each of its objects, so two directional lights give a
  // size of 2.
  scene_objects::AnnounceLevel(*bus_, level, "Arena");
  ASSERT_EQ(renderer.Lights().Size(), 2u);
  // As the level manager does it: the next level is current when the old one's end is announced.
  AddLevel("Next");
  // "Arena" is no longer current at this point, so its unload is carried out and both lights are
  // dropped.
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(renderer.Lights().Size(), 0u);
}

TEST_F(SceneRoutingTest, UnloadOfTheCurrentLevelIsIgnoredWithOneLine) {
  // Only a script names the running level: its lights are still drawn the next frame.
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  scene_objects::AddDirectionalLight(level, "Sun", {0, -1, 0});
  scene_objects::AnnounceLevel(*bus_, level, "Arena");
  // Stdout is captured so the single ignore line can be compared exactly.
  testing::internal::CaptureStdout();
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: \"msgUnloadLevel\" ignored: level \"Arena\" is the current level\n");
  // The light of the current level survives the ignored unload.
  EXPECT_EQ(renderer.Lights().Size(), 1u);
}

TEST_F(SceneRoutingTest, LevelCompletionResetsTheCurrentCameraToNineZeros) {
  StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  // The first completion creates "CurrentCamera" with nine double entries in this order.
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  const Strings keys = {"PositionX", "PositionY", "PositionZ", "ViewX", "ViewY", "ViewZ", "UpX", "UpY", "UpZ"};
  DataHandle<Database> camera = level.GetHandle<Database>("CurrentCamera");
  Database::EntryList entries;
  camera->GetEntries(entries);
  // The count and the key order are both checked, index by index, against the list above.
  ASSERT_EQ(entries.size(), 9u);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(entries[i].first, keys[i]);
  *camera.GetHandle<double>("UpY") = 3.0;
  // A second completion overwrites every entry, so the 3.0 written into UpY goes back to 0.
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  for (const std::string& key : keys)
    EXPECT_EQ(*level.GetHandle<Database>("CurrentCamera").GetHandle<double>(key), 0.0) << key;
}

TEST_F(SceneRoutingTest, LevelCompletionForALevelNotLoadedIsIgnoredWithOneLine) {
  // Scripts can send the announcement with any name; it must not end the engine.
  StartRenderer();
  AddLevel("Arena");
  testing::internal::CaptureStdout();
  // An unknown name and an empty name each give one line instead of a failed check.
  for (const char* level : {"Nowhere", ""})
    bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string(level)));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Renderer: \"LevelInitializeComplete\" ignored: level \"Nowhere\" is not loaded\n"
            "Renderer: \"LevelInitializeComplete\" ignored: level \"\" is not loaded\n");
}

TEST_F(SceneRoutingTest, SpriteMessagesWriteOnlyTheirComponents) {
  StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  DataHandle<XMFLOAT4> hud = AddSprite(level, "Banner", "SpriteHUD", XMFLOAT4(1, 1, 1, 1));
  // A "vec4" colour is four floats too.
  DataHandle<Vector4> world = AddSprite(level, "Tag", "SpriteWorld", Vector4(0.5f, 0.5f, 0.5f, 0.75f));
  // SetObjectAlpha writes only w of the SpriteHUD colour; x stays 1.
  bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(std::string("Banner")), MakeAbstractPointer(0.5));
  EXPECT_EQ(hud->w, 0.5f);
  EXPECT_EQ(hud->x, 1.0f);
  // The channel values are sent as doubles; 0.25, 0.5 and 0.75 become floats exactly, so EXPECT_EQ
  // can compare them.
  bus_->SendImmediate("SetHUDObjectColor", MakeAbstractPointer(std::string("Banner")), MakeAbstractPointer(0.25),
                      MakeAbstractPointer(0.5), MakeAbstractPointer(0.75));
  EXPECT_EQ(hud->x, 0.25f);
  EXPECT_EQ(hud->y, 0.5f);
  EXPECT_EQ(hud->z, 0.75f);
  // SetHUDObjectColor leaves alpha at the 0.5 set earlier.
  EXPECT_EQ(hud->w, 0.5f);
  bus_->SendImmediate("SetWorldObjectColor", MakeAbstractPointer(std::string("Tag")), MakeAbstractPointer(1.0),
                      MakeAbstractPointer(0.0), MakeAbstractPointer(0.25));
  EXPECT_EQ(world->x, 1.0f);
  EXPECT_EQ(world->y, 0.0f);
  EXPECT_EQ(world->z, 0.25f);
  // SetWorldObjectColor writes x, y and z only, keeping the 0.75 alpha of the Vector4.
  EXPECT_EQ(world->w, 0.75f);
  bus_->SendImmediate("SetSpriteWorldObjectAlpha", MakeAbstractPointer(std::string("Tag")), MakeAbstractPointer(0.125));
  EXPECT_EQ(world->w, 0.125f);
  // Both world alpha messages write the same w channel.
  bus_->SendImmediate("msgSetWorldObjectAlpha", MakeAbstractPointer(std::string("Tag")), MakeAbstractPointer(0.0));
  EXPECT_EQ(world->w, 0.0f);
  // A name no object of the current level has: nothing changes and nothing fails.
  bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(std::string("Ghost")), MakeAbstractPointer(0.0));
  EXPECT_EQ(hud->w, 0.5f);
}

// Scripts send these: a message for an object without that sprite (or with a colour of another
// kind, or a value of another kind where the sprite belongs) is the script's mistake, ignored
// with one line naming the object, and nothing changes.
TEST_F(SceneRoutingTest, ColourForAnObjectWithoutThatSpriteIsIgnoredWithOneLine) {
  StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  DataHandle<XMFLOAT4> hud = AddSprite(level, "Banner", "SpriteHUD", XMFLOAT4(1, 1, 1, 1));
  DataHandle<XMFLOAT4> world = AddSprite(level, "Tag", "SpriteWorld", XMFLOAT4(1, 1, 1, 1));
  // "Odd" has a SpriteHUD whose Color is a string, and "Flat" has a SpriteHUD that is a double
  // rather than a database; both fail the four-float check.
  AddSprite(level, "Odd", "SpriteHUD", std::string("white"));
  level.GetHandle<Database>("GameObjects")->Add<Database>("Flat")->Add<double>(1.0, "SpriteHUD");
  struct Case {
    const char* message;
    const char* object;
    const char* lacks;
  };
  // Each row gives the message, the object and the sprite kind that object lacks: "Banner" has
  // only SpriteHUD and "Tag" has only SpriteWorld.
  const Case cases[] = {{"SetWorldObjectColor", "Banner", "SpriteWorld"},
                        {"SetSpriteWorldObjectAlpha", "Banner", "SpriteWorld"},
                        {"msgSetWorldObjectAlpha", "Banner", "SpriteWorld"},
                        {"SetHUDObjectColor", "Tag", "SpriteHUD"},
                        {"SetObjectAlpha", "Tag", "SpriteHUD"},
                        {"SetObjectAlpha", "Odd", "SpriteHUD"},
                        {"SetObjectAlpha", "Flat", "SpriteHUD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.object);
    const std::string message = c.message;
    testing::internal::CaptureStdout();
    // Colour messages carry three channel values after the name, while alpha messages carry one.
    if (message.find("Color") != std::string::npos)
      bus_->SendImmediate(message, MakeAbstractPointer(std::string(c.object)), MakeAbstractPointer(0.0),
                          MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));
    else
      bus_->SendImmediate(message, MakeAbstractPointer(std::string(c.object)), MakeAbstractPointer(0.0));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Renderer: \"" + message + "\" ignored: object \"" + c.object +
                                                          "\" has no " + c.lacks + " with a four-float Color\n");
  }
  // None of the ignored messages touched either white colour.
  for (const XMFLOAT4* color : {&*hud, &*world}) {
    EXPECT_EQ(color->x, 1.0f);
    EXPECT_EQ(color->w, 1.0f);
  }
}

TEST_F(SceneRoutingTest, ColourWithoutACurrentLevelFails) {
  StartRenderer();
  AddLevel("Arena");
  // "CurrentLevel" names a level that "Levels" does not have, so the colour handler's check fires,
  // and EXPECT_DEATH watches the child process's stderr for the handler's line; the pattern
  // escapes the parentheses and the pipe.
  root_->Add<std::string>("Elsewhere", "CurrentLevel");
  EXPECT_DEATH(
      bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(std::string("Banner")), MakeAbstractPointer(0.5)),
      "!dhCurLevel.IsValid\\(\\) \\| Current level not found");
}

TEST_F(SceneRoutingTest, MessagesThatDoNotFitAreIgnoredWithOneLineEach) {
  StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  // Made afresh only by a "LevelInitializeComplete" that fits.
  level->Remove("CurrentCamera");
  DataHandle<XMFLOAT4> hud = AddSprite(level, "Banner", "SpriteHUD", XMFLOAT4(1, 1, 1, 1));
  const std::string banner = "Banner";
  testing::internal::CaptureStdout();
  // Each of the nine sends below breaks the expected shape (a missing, extra or wrongly typed
  // argument), and each must print exactly one "ignored" line.
  bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(banner));  // too few
  bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(banner), MakeAbstractPointer(std::string("0.5")));
  bus_->SendImmediate("SetObjectAlpha", MakeAbstractPointer(banner), MakeAbstractPointer(1));  // an int
  bus_->SendImmediate("SetHUDObjectColor", MakeAbstractPointer(banner), MakeAbstractPointer(0.0),
                      MakeAbstractPointer(0.0));  // no blue
  bus_->SendImmediate("SetWorldObjectColor", MakeAbstractPointer(0.0), MakeAbstractPointer(0.0),
                      MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));  // no name
  bus_->SendImmediate("msgObjectCreated", MakeAbstractPointer(banner), MakeAbstractPointer(banner),
                      MakeAbstractPointer(banner));  // no handle
  // No level name follows the object name.
  bus_->SendImmediate("msgObjectDestroyed", MakeAbstractPointer(banner));
  // A double stands where the level name goes.
  bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(2.0));
  // No arguments at all.
  bus_->SendImmediate("msgUnloadLevel");
  const std::string out = testing::internal::GetCapturedStdout();
  // The sprite colour is unchanged by the misfit alpha and colour messages.
  EXPECT_EQ(hud->w, 1.0f);
  EXPECT_EQ(hud->x, 1.0f);
  // Nothing here loaded the scene effects.
  EXPECT_FALSE(D3D10::EffectRegistry::sceneEffectsLoaded);
  // The misfit completion did not recreate the camera that was removed above.
  EXPECT_FALSE(level.GetHandle<Database>("CurrentCamera").IsValid());
  size_t lines = 0;
  // Counts the occurrences of "ignored" in the captured text, one for each of the nine sends.
  for (size_t at = out.find("ignored"); at != std::string::npos; at = out.find("ignored", at + 1)) ++lines;
  EXPECT_EQ(lines, 9u) << out;
}

TEST_F(SceneRoutingTest, UnloadOfAnUnknownLevelOrOneWithoutObjectsChangesNothing) {
  DirectX10Interface& renderer = StartRenderer();
  DataHandle<Database> level = AddLevel("Arena");
  scene_objects::AddDirectionalLight(level, "Sun", {0, -1, 0});
  scene_objects::AnnounceLevel(*bus_, level, "Arena");
  AddLevel("Empty");
  AddLevel("Next");
  // Neither a level that is not loaded nor a level whose "GameObjects" is empty has lights to
  // drop.
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Nowhere")));
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Empty")));
  // A level file may give no "GameObjects" at all; the fixture's handler ends the test on a check.
  root_->GetHandle<Database>("Levels")->Add<Database>("Bare");
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Bare")));
  // Only the current level's "Sun" was ever created, and none of the three unloads reached it.
  EXPECT_EQ(renderer.Lights().Size(), 1u);
}

}  // namespace
}  // namespace graphics_test
