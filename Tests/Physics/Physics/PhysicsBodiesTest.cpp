// Body creation, the name rules and defaults, "BodyGetBack", and removal by object, name and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Core/Content/ContentNeeds.h"
#include "Core/Levels/LevelLookup.h"
#include "Physics/Physics/BodyRules.h"
#include "Physics/PhysicsScene.h"
#include "Support/ContentBreaks.h"

using Dynamics::AngularLock;
using GetPhysical::RulesFor;

namespace {

struct RuleCase {
  const char* name;
  int isStatic;
  std::optional<double> gravityFactor;
  std::optional<double> restitution;
  float mass, expectedRestitution, expectedGravity;
  bool trigger;
  AngularLock lock;
  bool passesThroughMoving;
};

// clang-format off
const RuleCase kRuleCases[] = {
    {"Potato",         0, 1.0,          std::nullopt, 1.0f, 0.95f, 0.0f, false, AngularLock::AllButVertical, true},
    {"Potato",         0, std::nullopt, 0.5,          1.0f, 0.5f,  1.0f, false, AngularLock::AllButVertical, true},
    {"Potato",         1, std::nullopt, std::nullopt, 0.0f, 0.95f, 0.0f, false, AngularLock::AllButVertical, true},
    {"PotatoX",        0, std::nullopt, std::nullopt, 1.0f, 0.0f,  1.0f, false, AngularLock::All,            false},
    {"Player0",        0, 0.5,          std::nullopt, 1.0f, 0.0f,  0.5f, false, AngularLock::All,            false},
    {"Wall",           1, std::nullopt, std::nullopt, 0.0f, 0.95f, 0.0f, false, AngularLock::All,            false},
    {"Wall",           2, 1.0,          0.2,          0.0f, 0.2f,  1.0f, false, AngularLock::All,            false},
    {"SpeedPowerUp1",  1, std::nullopt, std::nullopt, 0.0f, 0.95f, 0.0f, true,  AngularLock::All,            false},
    {"PowerUp",        0, std::nullopt, std::nullopt, 1.0f, 0.0f,  1.0f, true,  AngularLock::All,            false},
    {"HomingMissile2", 0, std::nullopt, std::nullopt, 1.0f, 0.0f,  1.0f, false, AngularLock::AllButVertical, false},
    {"Missile",        0, 0.0,          1.0,          1.0f, 1.0f,  0.0f, false, AngularLock::AllButVertical, false},
    {"potato",         0, std::nullopt, std::nullopt, 1.0f, 0.0f,  1.0f, false, AngularLock::All,            false},
};
// clang-format on

}  // namespace

TEST(PhysicsBodyRules, NameAndSettingsTable) {
  for (const RuleCase& c : kRuleCases) {
    SCOPED_TRACE(std::string(c.name) + " static " + std::to_string(c.isStatic));
    const GetPhysical::BodyRules rules = RulesFor(c.name, c.isStatic, c.gravityFactor, c.restitution);
    EXPECT_FLOAT_EQ(rules.mass, c.mass);
    EXPECT_FLOAT_EQ(rules.restitution, c.expectedRestitution);
    EXPECT_FLOAT_EQ(rules.gravityFactor, c.expectedGravity);
    EXPECT_EQ(rules.trigger, c.trigger);
    EXPECT_EQ(rules.angularLock, c.lock);
    EXPECT_EQ(rules.passesThroughMoving, c.passesThroughMoving);
  }
}

using PhysicsBodiesTest = PhysicsScene;

TEST_F(PhysicsBodiesTest, CreatedBodiesCarryTheRulesIntoTheWorld) {
  DataHandle<Database> potato = CreateObject({.name = "Potato", .position = {0, 5, 0, 0}, .gravityFactor = 1.0});
  DataHandle<Database> lookalike = CreateObject({.name = "PotatoX", .position = {3, 5, 0, 0}});
  DataHandle<Database> wall = CreateObject({.name = "Wall", .position = {6, 5, 0, 0}, .isStatic = 1});
  DataHandle<Database> bonus = CreateObject({.name = "BigPowerUp", .position = {9, 5, 0, 0}, .isStatic = 1});
  EXPECT_FLOAT_EQ(World().GravityFactor(IdOf(potato)), 0.0f);
  EXPECT_FLOAT_EQ(World().Restitution(IdOf(potato)), 0.95f);
  EXPECT_FLOAT_EQ(World().GravityFactor(IdOf(lookalike)), 1.0f);
  EXPECT_FLOAT_EQ(World().Restitution(IdOf(lookalike)), 0.0f);
  EXPECT_TRUE(World().IsStatic(IdOf(wall)));
  EXPECT_FLOAT_EQ(World().Restitution(IdOf(wall)), 0.95f);
  EXPECT_TRUE(World().IsTrigger(IdOf(bonus)));
  EXPECT_FALSE(World().IsTrigger(IdOf(wall)));
  EXPECT_TRUE(World().PassesThroughMoving(IdOf(potato)));
  EXPECT_FALSE(World().PassesThroughMoving(IdOf(lookalike)));
  EXPECT_FALSE(World().PassesThroughMoving(IdOf(bonus)));
  EXPECT_EQ(World().Name(IdOf(bonus)), "BigPowerUp");
  Frame();
  // The potato floats, its look-alike falls.
  EXPECT_NEAR(TransformValue(potato, "PositionY"), 5.0, 1e-6);
  EXPECT_LT(TransformValue(lookalike, "PositionY"), 5.0);
}

TEST_F(PhysicsBodiesTest, OnlyThePotatoAndMissilesTurnWhenHitOffCentre) {
  for (const char* name : {"Potato", "HomingMissile", "Player0"}) {
    DataHandle<Database> object = CreateObject({.name = name, .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
    // An off-centre push about +Y and about +X.
    World().ApplyImpulse(IdOf(object), Dynamics::Vec3{0, 0, 1}, Dynamics::Vec3{1, 1, 0});
    Frames(2);
    const Dynamics::Vec3 spin = World().AngularVelocity(IdOf(object));
    EXPECT_EQ(spin.x, 0.0f) << name;
    EXPECT_EQ(spin.z, 0.0f) << name;
    if (std::string(name) == "Player0") {
      EXPECT_EQ(spin.y, 0.0f) << name;
    } else {
      EXPECT_NE(spin.y, 0.0f) << name;
    }
    DestroyObject(name);
  }
}

TEST_F(PhysicsBodiesTest, HalfExtentsAreScaleTimesShapeScale) {
  // Scale (2, 1, 2) x ShapeScale 0.5: a 2 x 1 x 2 box centred at (0, 5, 0).
  CreateObject({.name = "Slab", .position = {0, 5, 0, 0}, .scale = {2, 1, 2, 0}, .isStatic = 1});
  std::string name;
  EXPECT_NEAR(PHYSICS->RayCast(-10, 5, 0, 0, 5, 0, &name), 9.0, 1e-4);  // face at x = -1
  EXPECT_NEAR(PHYSICS->RayCast(0, 10, 0, 0, 5, 0, &name), 4.5, 1e-4);   // top at y = 5.5
  EXPECT_NEAR(PHYSICS->RayCast(0, 5, 10, 0, 5, 0, &name), 9.0, 1e-4);   // face at z = 1
  EXPECT_EQ(name, "Slab");
}

TEST_F(PhysicsBodiesTest, CreationWritesTheBackReferenceAndRemovalTakesItAway) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  DataHandle<Database> body = crate->GetHandle<Database>("Body");
  DataHandle<GetPhysical::Body*> back = body->GetHandle<GetPhysical::Body*>("BodyGetBack");
  ASSERT_TRUE(back.IsValid());
  EXPECT_EQ(*back, RecordOf(crate));
  EXPECT_EQ((*back)->GetName(), "Crate");
  EXPECT_EQ(body->GetType("BodyGetBack"), unsigned(META_OTHER));
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Crate")),
                     MakeAbstractPointer(std::string("SomeOtherLevel")));
  EXPECT_EQ(body->GetType("BodyGetBack"), unsigned(META_MISSING));
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
}

TEST_F(PhysicsBodiesTest, DestroyedNamesAreLookedUpInTheCurrentLevelOnly) {
  AddLevel("Other");
  DataHandle<Database> here = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  DataHandle<Database> there = BuildObject({.name = "Crate", .position = {0, 5, 0, 0}}, "Other");
  PHYSICS->AddBody(there);
  ASSERT_EQ(PHYSICS->GetBodies().size(), 2u);
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Crate")),
                     MakeAbstractPointer(std::string("Other")));
  EXPECT_EQ(RecordOf(here), nullptr);
  EXPECT_NE(RecordOf(there), nullptr);
  // A name not in the level, and a current level that does not exist, do nothing.
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Nobody")),
                     MakeAbstractPointer(std::string("Arena")));
  *root_.GetHandle<std::string>("CurrentLevel") = "Missing";
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Crate")),
                     MakeAbstractPointer(std::string("Other")));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 1u);
}

TEST_F(PhysicsBodiesTest, AddingABodyTwiceReplacesTheFirstOne) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  const Dynamics::BodyId first = IdOf(crate);
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(crate), MakeAbstractPointer(std::string("Crate")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 1u);
  EXPECT_EQ(World().BodyCount(), 1u);
  EXPECT_FALSE(World().IsAlive(first));
  EXPECT_TRUE(World().IsAlive(IdOf(crate)));
}

TEST_F(PhysicsBodiesTest, ACopyOfAnObjectNeverReachesTheOriginalsBody) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  // Copies carry the original's "BodyGetBack" value along.
  DataHandle<Database> twin = GameObjects()->Add<Database>(*crate, "Twin");
  DataHandle<Database> ghost = GameObjects()->Add<Database>(*crate, "Ghost");
  ghost->Remove("Transform");
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(twin), MakeAbstractPointer(std::string("Twin")),
                     MakeAbstractPointer(std::string("Arena")));
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(ghost), MakeAbstractPointer(std::string("Ghost")),
                     MakeAbstractPointer(std::string("Arena")));
  ASSERT_EQ(PHYSICS->GetBodies().size(), 2u);
  EXPECT_EQ(*twin->GetHandle<Database>("Body")->GetHandle<GetPhysical::Body*>("BodyGetBack"), RecordOf(twin));
  EXPECT_EQ(ghost->GetHandle<Database>("Body")->GetType("BodyGetBack"), unsigned(META_MISSING));
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(ghost), MakeAbstractPointer(1.0),
                     MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));
  DestroyObject("Twin");
  EXPECT_EQ(Velocity(crate).x, 0.0f);
  EXPECT_NE(RecordOf(crate), nullptr);
  EXPECT_TRUE(World().IsAlive(IdOf(crate)));
}

class PhysicsAnnouncedObjectTest : public PhysicsScene {
 protected:
  // The scripting system's creation listener comes before physics's, and the object's "Start"
  // may destroy the object at once ("SCR:DestroyObject" through SendImmediate).
  PhysicsAnnouncedObjectTest() {
    ExitPhysics();
    gScene = this;
    bus_.AddListener("msgObjectCreated", &DestroyWhenAnnounced);
    StartPhysics();
  }
  ~PhysicsAnnouncedObjectTest() override { gScene = nullptr; }

  static void DestroyWhenAnnounced(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
    gScene->DestroyObject(*static_cast<std::string*>(args[1]->GetValue()));
  }
  static PhysicsAnnouncedObjectTest* gScene;
};
PhysicsAnnouncedObjectTest* PhysicsAnnouncedObjectTest::gScene = nullptr;

TEST_F(PhysicsAnnouncedObjectTest, AnObjectDestroyedByAnEarlierListenerGetsNoBody) {
  // The announcement's handle now names a freed block: physics must not follow it.
  CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  EXPECT_EQ(GameObjects()->GetType("Crate"), unsigned(META_MISSING));
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
  Frames(2);
}

TEST_F(PhysicsBodiesTest, AnObjectWithoutABodyIsPassedOverSilently) {
  DataHandle<Database> scenery = GameObjects()->Add<Database>("Scenery");
  scenery->Add<Database>("Transform");
  testing::internal::CaptureStdout();
  PHYSICS->AddBody(scenery);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
}

// Every mistake the body reader refuses, from the shared list of content mistakes, each on an
// object of the level "Field" after a whole one. Every second whole one lacks the optional
// numbers, which leaves its body made.
TEST_F(PhysicsBodiesTest, EachBrokenKeyOfTheBodyTablesGivesItsLineAndNoBodyWhileTheRestAreMade) {
  AddLevel("Field");
  const std::vector<content_test::ContentBreak> breaks = content_test::BreaksOf(content::kBodyReader, true);
  std::vector<std::string> made;
  float x = 0.0f;
  for (const content_test::ContentBreak& broken : breaks) {
    // A good body before each broken one: a refusal must not stop the walk over the level.
    const std::string good = "Good" + std::to_string(made.size());
    const bool optional = made.size() % 2 == 0;
    BuildObject({.name = good,
                 .position = {x, 5, 0, 0},
                 .gravityFactor = optional ? std::optional<double>(1.0) : std::nullopt,
                 .restitution = optional ? std::optional<double>(0.0) : std::nullopt},
                "Field");
    made.push_back(good);
    x += 3.0f;
    DataHandle<Database> object = BuildObject(
        {.name = broken.ObjectName(), .position = {x, 5, 0, 0}, .gravityFactor = 1.0, .restitution = 0.0}, "Field");
    broken.Apply(*object);
    x += 3.0f;
  }
  testing::internal::CaptureStdout();
  SwitchLevel("Field");
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  // Every line, each once, in the order of the level's objects, and nothing else.
  Database::EntryList entries;
  GameObjects("Field")->GetEntries(entries);
  std::string inOrder;
  for (const auto& [name, entry] : entries)
    for (const content_test::ContentBreak& broken : breaks)
      if (broken.ObjectName() == name)
        inOrder += broken.Line(content::kBodyReader, "object \"" + name + "\" in level \"Field\"") + "\n";
  EXPECT_EQ(out, inOrder);
  // Two rows as a content author reads them.
  EXPECT_NE(out.find("Physics: object \"NoBodyShapeScale\" in level \"Field\": its \"Body\" has no vec4 "
                     "\"ShapeScale\"; not made\n"),
            std::string::npos);
  EXPECT_NE(out.find("Physics: object \"NoTransform\" in level \"Field\": it has no database \"Transform\"; its "
                     "\"Body\" is not made\n"),
            std::string::npos);

  std::vector<std::string> bodies;
  for (const GetPhysical::Body* record : PHYSICS->GetBodies()) bodies.push_back(record->GetName());
  std::sort(bodies.begin(), bodies.end());
  std::sort(made.begin(), made.end());
  EXPECT_EQ(bodies, made);
  EXPECT_EQ(World().BodyCount(), made.size());
  // A refused object's Transform is left as the level gave it.
  for (const content_test::ContentBreak& broken : breaks) {
    DataHandle<Database> object = GameObjects("Field")->GetHandle<Database>(broken.ObjectName());
    const DataHandle<Database> transform = levels::FindChild(object, KeyId(KEY_Transform));
    if (!transform.IsValid() || !transform->Holds<double>(KeyId(KEY_PositionY))) continue;
    EXPECT_DOUBLE_EQ(*transform->GetHandle<double>("PositionY"), 5.0) << broken.ObjectName();
  }

  // Refused once per object: the frames, and the level's bodies made again, say nothing more.
  testing::internal::CaptureStdout();
  Frames(3);
  bus_.SendImmediate("msgLoadLevel", MakeAbstractPointer(std::string("Field")));
  Frames(1);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(PHYSICS->GetBodies().size(), made.size());
}

// A copy carries the original's "BodyGetBack"; refused, it must not keep the original's address.
TEST_F(PhysicsBodiesTest, ARefusedObjectKeepsNoBackReference) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  DataHandle<Database> copy = GameObjects()->Add<Database>(*crate, "Copy");
  copy->GetHandle<Database>("Body")->Add<std::string>(std::string("big"), "ShapeScale");
  testing::internal::CaptureStdout();
  PHYSICS->AddBody(copy);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Physics: object \"Copy\" in level \"Arena\": its \"Body\" has no vec4 \"ShapeScale\"; not made\n");
  EXPECT_EQ(copy->GetHandle<Database>("Body")->GetType("BodyGetBack"), unsigned(META_MISSING));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 1u);
}

// Made bodies read their keys afresh each frame. Nothing a script can do changes a key's kind
// (SetData writes only a value of the kind already there), but should engine code do it, the
// body is left where it is, with one line, while the others move on.
TEST_F(PhysicsBodiesTest, ABodyWhoseKeyChangesKindStopsSyncingWithOneLine) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  DataHandle<Database> ball = CreateObject({.name = "Ball", .position = {5, 5, 0, 0}});
  Frame();
  crate->GetHandle<Database>("Transform")->Add<std::string>(std::string("left"), "PositionX");
  const double crateY = TransformValue(crate, "PositionY");
  const double ballY = TransformValue(ball, "PositionY");
  testing::internal::CaptureStdout();
  Frames(3);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Physics: object \"Crate\" in level \"Arena\": its \"Transform\" has no double \"PositionX\"; its "
            "\"Body\" is not made\n");
  EXPECT_LT(TransformValue(ball, "PositionY"), ballY);
  EXPECT_DOUBLE_EQ(TransformValue(crate, "PositionY"), crateY);
}

// Values the world cannot make a body of are refused with one line naming the object, its level
// and the keys that gave them, and no line of the world's own; the object keeps its transform.
TEST_F(PhysicsBodiesTest, ValuesNoBodyCanBeMadeOfAreRefusedWithOneLineNamingTheirKeys) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    ObjectDesc desc;
    const char* line;  // after `Physics: object "<name>" in level "Arena": `
  };
  const Case cases[] = {
      {{.name = "Flat", .position = {0, 5, 0, 0}, .scale = {1, 0, 1, 0}},
       "its \"Transform\" \"Scale\" (1, 0, 1) times its \"Body\" \"ShapeScale\" (0.5, 0.5, 0.5) gives half extents "
       "(0.5, 0, 0.5), which must be positive; not made"},
      {{.name = "Inside", .position = {3, 5, 0, 0}, .shapeScale = {0.5f, -1, 0.5f, 0}},
       "its \"Transform\" \"Scale\" (1, 1, 1) times its \"Body\" \"ShapeScale\" (0.5, -1, 0.5) gives half extents "
       "(0.5, -1, 0.5), which must be positive; not made"},
      {{.name = "Lost", .position = {6, 5, 0, 0}},
       "its \"Transform\" \"PositionX\", \"PositionY\" and \"PositionZ\" give (nan, 5, 0), which must be finite; "
       "not made"},
      {{.name = "Bouncy", .position = {9, 5, 0, 0}, .restitution = nan},
       "its \"Body\" \"GravityFactor\" and \"Restitution\" give (1, nan), which must be finite; not made"},
  };
  std::string expected;
  std::vector<DataHandle<Database>> objects;
  for (const Case& c : cases) {
    objects.push_back(BuildObject(c.desc));
    expected += "Physics: object \"" + c.desc.name + "\" in level \"Arena\": " + c.line + "\n";
  }
  objects[2]->GetHandle<Database>("Transform")->Add<double>(nan, "PositionX");  // as a script may write it
  testing::internal::CaptureStdout();
  for (const DataHandle<Database>& object : objects) PHYSICS->AddBody(object);
  std::fflush(stdout);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
  EXPECT_DOUBLE_EQ(TransformValue(objects[0], "PositionY"), 5.0);
}

TEST_F(PhysicsBodiesTest, LoadingALevelLeavesExactlyItsBodies) {
  for (int i = 0; i < 3; ++i) CreateObject({.name = "Old" + std::to_string(i), .position = {3.0f * i, 5, 0, 0}});
  AddLevel("Field");
  for (int i = 0; i < 5; ++i)
    BuildObject({.name = "Crate" + std::to_string(i), .position = {3.0f * i, 5, 9, 0}}, "Field");
  GameObjects("Field")->Add<Database>("Camera")->Add<double>(1.0, "Fov");  // no Body
  SwitchLevel("Field");
  EXPECT_EQ(PHYSICS->GetBodies().size(), 5u);
  EXPECT_EQ(World().BodyCount(), 5u);
  int i = 0;
  for (const GetPhysical::Body* record : PHYSICS->GetBodies())
    EXPECT_EQ(record->GetName(), "Crate" + std::to_string(i++));
  // A "msgLoadLevel" on its own (without the unload before it) still leaves exactly five.
  bus_.SendImmediate("msgLoadLevel", MakeAbstractPointer(std::string("Field")));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 5u);
  EXPECT_EQ(World().BodyCount(), 5u);
  // A level that does not exist changes nothing.
  bus_.SendImmediate("msgLoadLevel", MakeAbstractPointer(std::string("Nowhere")));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 5u);
}

TEST_F(PhysicsBodiesTest, UnloadingALevelRemovesEveryBodyWithoutCollisionEnds) {
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 0.5f, 0, 0}});
  Frames(2);
  ASSERT_EQ(Collisions().size(), 1u);
  bus_.SendImmediate("msgUnloadLevel", MakeAbstractPointer(std::string("Arena")));
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
  EXPECT_EQ(crate->GetHandle<Database>("Body")->GetType("BodyGetBack"), unsigned(META_MISSING));
  Frames(2);
  EXPECT_EQ(Collisions().size(), 1u);
}

TEST_F(PhysicsBodiesTest, ReloadingTheCurrentLevelDropsItsBodiesBeforeTheTreeGoes) {
  // The level manager's reload branch: "UnloadLevel" and removal without "msgUnloadLevel".
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  CreateObject({.name = "Crate", .position = {0, 3, 0, 0}});
  AddLevel("Other");
  BuildObject({.name = "Elsewhere", .position = {5, 3, 0, 0}}, "Other");
  ASSERT_EQ(PHYSICS->GetBodies().size(), 2u);
  bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(std::string("Other")));
  EXPECT_EQ(PHYSICS->GetBodies().size(), 2u) << "bodies of other levels stay";
  bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(std::string("Arena")));
  Levels()->Remove("Arena");
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
  Frames(2);  // no record is left pointing into the removed tree (AddressSanitizer would tell)
}

TEST_F(PhysicsBodiesTest, AnObjectReplacedUnderItsNameTakesTheOldBodysPlace) {
  // What "SCR:CreateObject" does with a name already taken: the copy is added first, the
  // replacement destroys the old object, and only the new one is announced.
  AddLevel("Archetypes");
  BuildObject({.name = "Crate", .position = {4, 9, 0, 0}, .gravityFactor = 0.0}, "Archetypes");
  DataHandle<Database> old = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  const Dynamics::BodyId oldBody = IdOf(old);
  DataHandle<Database> fresh =
      GameObjects()->Add<Database>(*GameObjects("Archetypes")->GetHandle<Database>("Crate"), "Crate");
  ASSERT_NE(fresh.pData_, old.pData_);
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(fresh), MakeAbstractPointer(std::string("Crate")),
                     MakeAbstractPointer(std::string("Arena")));
  ASSERT_EQ(PHYSICS->GetBodies().size(), 1u);
  EXPECT_EQ(World().BodyCount(), 1u);
  EXPECT_FALSE(World().IsAlive(oldBody));
  EXPECT_EQ(PHYSICS->GetBodies().front()->GetObject(), fresh.pData_);
  EXPECT_EQ(*fresh->GetHandle<Database>("Body")->GetHandle<GetPhysical::Body*>("BodyGetBack"), RecordOf(fresh));
  Frames(2);  // no record is left with handles into the destroyed object
  EXPECT_NEAR(TransformValue(fresh, "PositionX"), 4.0, 1e-6);
  EXPECT_NEAR(TransformValue(fresh, "PositionY"), 9.0, 1e-6);
}

TEST_F(PhysicsBodiesTest, RemovingALevelNeverReadsAnObjectReplacedBehindPhysicsBack) {
  CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  // Replaced without any announcement: the record's object is freed under it.
  GameObjects()->Add<Database>("Crate");
  bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(std::string("Arena")));
  Levels()->Remove("Arena");
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(World().BodyCount(), 0u);
}
