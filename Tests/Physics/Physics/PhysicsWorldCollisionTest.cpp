// "CollisionBegin"/"CollisionEnd" for touching bodies and trigger volumes; bounces; repeatability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Physics/PhysicsScene.h"

using PhysicsCollisionTest = PhysicsScene;

namespace {

void SetVelocity(MessageHandler& bus, const DataHandle<Database>& object, double x, double y, double z) {
  bus.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(object), MakeAbstractPointer(x), MakeAbstractPointer(y),
                    MakeAbstractPointer(z));
}

}  // namespace

TEST_F(PhysicsCollisionTest, TwoPlayersTouchingGiveOneBeginAndLaterOneEndInTheSameOrder) {
  DataHandle<Database> p0 = CreateObject({.name = "Player0", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  DataHandle<Database> p1 = CreateObject({.name = "Player1", .position = {3, 5, 0, 0}, .gravityFactor = 0.0});
  SetVelocity(bus_, p1, -6, 0, 0);
  Frames(20);
  ASSERT_EQ(Collisions().size(), 1u);
  const CollisionRecord begin = Collisions()[0];
  EXPECT_TRUE(begin.begin);
  EXPECT_TRUE((begin.a == "Player0" && begin.b == "Player1") || (begin.a == "Player1" && begin.b == "Player0"));
  SetVelocity(bus_, p0, -5, 0, 0);
  SetVelocity(bus_, p1, 5, 0, 0);
  Frames(10);
  ASSERT_EQ(Collisions().size(), 2u);
  EXPECT_EQ(Collisions()[1], (CollisionRecord{false, begin.a, begin.b}));
}

TEST_F(PhysicsCollisionTest, APlayerPassingThroughAPowerUpIsReportedWithThePowerUpFirst) {
  // The volume spans x 5..7, y 0..2, z -1..1 (position to position + 2h).
  CreateObject({.name = "SpeedPowerUp", .position = {5, 0, -1, 0}, .shapeScale = {1, 1, 1, 0}, .isStatic = 1});
  DataHandle<Database> player = CreateObject({.name = "Player0", .position = {0, 1, 0, 0}, .gravityFactor = 0.0});
  SetVelocity(bus_, player, 6, 0, 0);
  Frames(40);
  // It went straight through.
  EXPECT_GT(TransformValue(player, "PositionX"), 9.0);
  EXPECT_NEAR(Velocity(player).x, 6.0f, 1e-5);
  const std::vector<CollisionRecord> expected = {{true, "SpeedPowerUp", "Player0"}, {false, "SpeedPowerUp", "Player0"}};
  EXPECT_EQ(Collisions(), expected);
}

TEST_F(PhysicsCollisionTest, ATriggerVolumeStartsAtThePositionAndSpansTwiceTheHalfExtents) {
  // clang-format off
  CreateObject({.name = "PowerUpA", .position = {5, 0, -1, 0}, .shapeScale = {1, 1, 1, 0}, .isStatic = 1});
  // Half size 0.4: one box lies where a volume centred on the position would be (4.1..4.9),
  // the other inside the real one (6.1..6.9).
  CreateObject({.name = "Before", .position = {4.5f, 1, 0, 0}, .shapeScale = {0.4f, 0.4f, 0.4f, 0}, .gravityFactor = 0.0});
  CreateObject({.name = "Inside", .position = {6.5f, 1, 0, 0}, .shapeScale = {0.4f, 0.4f, 0.4f, 0}, .gravityFactor = 0.0});
  // clang-format on
  Frames(3);
  const std::vector<CollisionRecord> expected = {{true, "PowerUpA", "Inside"}};
  EXPECT_EQ(Collisions(), expected);
}

TEST_F(PhysicsCollisionTest, RestingContactIsReportedOnce) {
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  CreateObject({.name = "Crate", .position = {0, 2, 0, 0}});
  Frames(180);
  ASSERT_EQ(Collisions().size(), 1u);
  EXPECT_TRUE(Collisions()[0].begin);
  EXPECT_TRUE((Collisions()[0].a == "Floor") != (Collisions()[0].b == "Floor"));
}

TEST_F(PhysicsCollisionTest, RemovingATouchingBodyPostsNoEnd) {
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  CreateObject({.name = "Crate", .position = {0, 0.5f, 0, 0}});
  Frames(3);
  ASSERT_EQ(Collisions().size(), 1u);
  DestroyObject("Crate");
  Frames(3);
  EXPECT_EQ(Collisions().size(), 1u);
}

TEST_F(PhysicsCollisionTest, ThePotatoBouncesOffAStaticWallAtNinetyFivePercent) {
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  DataHandle<Database> potato = CreateObject({.name = "Potato", .position = {0, 3, 0, 0}});
  SetVelocity(bus_, potato, 0, -8, 0);
  Frames(20);
  // Both sides bounce with 0.95, combined as sqrt(0.95 x 0.95); the potato floats, so it keeps it.
  EXPECT_NEAR(Velocity(potato).y, 0.95f * 8.0f, 0.15f);
  EXPECT_GT(TransformValue(potato, "PositionY"), 0.5);
}

// The game's script puts the potato in front of its holder every frame, wherever another figure
// stands: placed inside a figure, it is reported touching it and never pushes it, and a figure
// walking into it walks on through at its own speed.
TEST_F(PhysicsCollisionTest, ThePotatoTouchesTheFiguresItIsPutIntoButNeverPushesThem) {
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  // The game's figure and potato: boxes 0.8 wide.
  const Vector4 figure{0.4f, 0.9f, 0.4f, 0}, potato{0.4f, 0.4f, 0.4f, 0};
  DataHandle<Database> still = CreateObject({.name = "Player0", .position = {0, 0.9f, 0, 0}, .shapeScale = figure});
  DataHandle<Database> walker = CreateObject({.name = "Player1", .position = {-4, 0.9f, 3, 0}, .shapeScale = figure});
  DataHandle<Database> carried = CreateObject({.name = "Potato", .position = {0.3f, 0.6f, 0, 0}, .shapeScale = potato});
  // The walker goes 0.2 a frame (four steps of 1/60 s at 3 units a second) and passes x = 0.3 at
  // frame 21, while the potato stands in its way.
  for (int frame = 0; frame < 40; ++frame) {
    const bool inTheWay = frame >= 15 && frame < 25;
    SetTransformValue(carried, "PositionX", 0.3);  // otherwise 0.3 from the still figure's centre
    SetTransformValue(carried, "PositionZ", inTheWay ? 3.0 : 0.0);
    SetVelocity(bus_, walker, 3, 0, 0);
    Frame();
  }
  EXPECT_NEAR(TransformValue(still, "PositionX"), 0.0, 1e-4);
  EXPECT_NEAR(TransformValue(still, "PositionZ"), 0.0, 1e-4);
  EXPECT_NEAR(TransformValue(walker, "PositionX"), -4.0 + 40 * 0.2, 1e-3);
  EXPECT_NEAR(TransformValue(walker, "PositionZ"), 3.0, 1e-4);
  const auto reported = [](const std::string& other) {
    for (const CollisionRecord& c : Collisions())
      if (c.begin && ((c.a == "Potato" && c.b == other) || (c.a == other && c.b == "Potato"))) return true;
    return false;
  };
  EXPECT_TRUE(reported("Player0"));
  EXPECT_TRUE(reported("Player1"));
}

// Several crates dropped in a heap on a floor and the potato pushed into them; returns every
// object's position and heading after 90 frames.
class PhysicsRepeatTest : public PhysicsScene {
 protected:
  std::vector<double> RunScenario() {
    CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
    std::vector<DataHandle<Database>> objects;
    for (int i = 0; i < 6; ++i) {
      objects.push_back(CreateObject({.name = "Crate" + std::to_string(i),
                                      .position = {0.3f * i, 1.0f + 1.1f * i, 0.2f * (i % 2), 0},
                                      .rotationY = 0.3 * i}));
    }
    objects.push_back(CreateObject({.name = "Potato", .position = {-4, 1, 0, 0}}));
    SetVelocity(bus_, objects.back(), 7.0, 0.0, 0.5);
    Frames(90);
    std::vector<double> result;
    for (const DataHandle<Database>& object : objects)
      for (const char* key : {"PositionX", "PositionY", "PositionZ", "RotationY"})
        result.push_back(TransformValue(object, key));
    return result;
  }
};

TEST_F(PhysicsRepeatTest, TheSameScenarioTwiceInOneProcessGivesIdenticalPositions) {
  const std::vector<double> first = RunScenario();
  const std::size_t firstCollisions = Collisions().size();
  ExitPhysics();
  Levels()->Remove("Arena");
  AddLevel("Arena");
  Collisions().clear();
  StartPhysics();
  const std::vector<double> second = RunScenario();
  EXPECT_EQ(first, second);
  EXPECT_EQ(Collisions().size(), firstCollisions);
  EXPECT_GT(firstCollisions, 3u);
}
