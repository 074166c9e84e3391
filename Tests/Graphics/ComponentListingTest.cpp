// The renderer's level component lists through its object listeners: no entry outlives its object.
#include <string>
#include <vector>

#include "Core/MessageArguments.h"
#include "ModelObjects.h"
#include "SceneRecordingFixture.h"

namespace graphics_test {
namespace {

// The lists the renderer's managers keep in a level's "ComponentLists".
const char* const kLists[] = {"Meshes", "StaticModels", "SkinnedModels", "Lights", "ParticleSystems"};

class ComponentListsTest : public SceneRecordingTest {
 protected:
  void SetUp() override {
    Start();
    AddModelLists(scene_->Level());
    scene_->Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
    for (const char* file : {"box.mdl", "figure.smdl"}) InstallModel(file);
    // Another loaded level, which a destruction may name instead of the object's own.
    SceneBuilder elsewhere(*root_, "Elsewhere");
    AddModelLists(elsewhere.Level());
    elsewhere.Level().GetHandle<Database>("ComponentLists")->Add<Database>("ParticleSystems");
    *root_->GetHandle<std::string>("CurrentLevel") = "Arena";
    *root_->GetHandle<bool>("isGamePaused") = false;
    bus_->SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  }

  void Announce(const DataHandle<Database>& object, const std::string& name) {
    bus_->SendImmediate("msgObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(name),
                        MakeAbstractPointer(std::string("Arena")));
  }

  // As the scripts' destroy request does it: the destruction is announced naming `level`, then the
  // object leaves the current level.
  void Destroy(const std::string& name, const std::string& level) {
    bus_->SendImmediate("msgObjectDestroyed", MakeAbstractPointer(name), MakeAbstractPointer(level));
    scene_->Level().GetHandle<Database>("GameObjects")->Remove(name);
  }

  // The lists of the current level that still hold `name`.
  std::vector<std::string> ListsHolding(const std::string& name) {
    std::vector<std::string> holding;
    for (const char* list : kLists)
      if (scene_->Level().GetHandle<Database>("ComponentLists")->GetHandle<Database>(list)->GetType(name) !=
          META_MISSING)
        holding.push_back(list);
    return holding;
  }

  // A whole frame: every list of the current level is walked.
  void Frame() {
    renderer_->Update(0.016f);
    renderer_->Render(0.016f);
  }
};

// Each kind of component, destroyed naming its own level, another loaded one or none that is
// loaded: its entry goes, and the next frame walks the lists without reaching the object.
TEST_F(ComponentListsTest, ADestroyedObjectLeavesEveryListWhicheverLevelItsDestructionNames) {
  struct Kind {
    const char* name;
    void (*add)(const DataHandle<Database>& object);
  };
  const Kind kinds[] = {
      {"mesh", [](const DataHandle<Database>& o) { SceneBuilder::AddMesh(o, "Box.mesh"); }},
      {"static model", [](const DataHandle<Database>& o) { AddStaticComponent(o, "box"); }},
      {"skinned model", [](const DataHandle<Database>& o) { AddSkinnedComponent(o, "figure", "Wave"); }},
      {"light",
       [](const DataHandle<Database>& o) {
         SceneBuilder::AddDirectionalLight(o, {0.6f, -0.8f, 0});
       }},
      {"emitter",
       [](const DataHandle<Database>& o) { o->Add<Database>("ParticleSystem")->Add<std::string>("Dust", "Type"); }},
      {"unknown particle type",
       [](const DataHandle<Database>& o) { o->Add<Database>("ParticleSystem")->Add<std::string>("Smoke", "Type"); }},
  };
  for (const Kind& kind : kinds) {
    for (const char* level : {"Arena", "Elsewhere", "Nowhere"}) {
      SCOPED_TRACE(std::string(kind.name) + ", destruction naming " + level);
      DataHandle<Database> object = scene_->AddObject("Thing");
      kind.add(object);
      Announce(object, "Thing");
      ASSERT_EQ(ListsHolding("Thing").size(), 1u);
      Destroy("Thing", level);
      EXPECT_EQ(ListsHolding("Thing"), std::vector<std::string>{});
      Frame();
      EXPECT_EQ(FailedChecks(), std::vector<std::string>{});
      EXPECT_EQ(renderer_->Lights().Size(), 0u);
      EXPECT_EQ(renderer_->Particles().Count(), 0u);
    }
  }
}

// A script's "msgUnloadLevel" for another loaded level drops every light record: the current
// level's light entries go with them, or the next frame finds entries without a light.
TEST_F(ComponentListsTest, LightsDroppedByAnUnloadTakeTheirEntriesWithThem) {
  DataHandle<Database> sun = scene_->AddObject("Sun");
  SceneBuilder::AddDirectionalLight(sun, {0.6f, -0.8f, 0});
  Announce(sun, "Sun");
  ASSERT_EQ(renderer_->Lights().Size(), 1u);
  SceneBuilder old(*root_, "Old");
  old.AddObject("Rock");
  *root_->GetHandle<std::string>("CurrentLevel") = "Arena";
  bus_->SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Old")));
  EXPECT_EQ(renderer_->Lights().Size(), 0u);
  EXPECT_EQ(ListsHolding("Sun"), std::vector<std::string>{});
  Frame();
  EXPECT_EQ(FailedChecks(), std::vector<std::string>{});
}

}  // namespace
}  // namespace graphics_test
