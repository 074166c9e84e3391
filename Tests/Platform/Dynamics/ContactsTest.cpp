// Begin and end events from the touching pairs after each step, with trigger volumes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DynamicsTestUtil.h"

using namespace Dynamics;
using namespace DynamicsTest;

namespace {

struct Seen {
  bool begin;
  std::string a, b;
  int step;
};

// Steps `steps` times and collects every event with the step it came from.
std::vector<Seen> StepAndCollect(World& world, int steps, std::vector<Seen> seen = {}, int first = 0) {
  for (int i = 0; i < steps; ++i) {
    world.Step(kStep);
    for (const ContactEvent& e : world.Events()) seen.push_back({e.begin, e.nameA, e.nameB, first + i});
  }
  return seen;
}

int Count(const std::vector<Seen>& seen, bool begin) {
  int n = 0;
  for (const Seen& s : seen) n += s.begin == begin;
  return n;
}

// Two floating players a little apart on the x axis, closing at 1 unit/s each.
struct TwoPlayers {
  World world;
  BodyId p0, p1;
  TwoPlayers() {
    BodyDesc d = Box("Player0", {-1.0f, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
    d.gravityFactor = 0.0f;
    d.angularLock = AngularLock::AllButVertical;
    p0 = world.AddBody(d);
    d.name = "Player1";
    d.position.x = 1.0f;
    p1 = world.AddBody(d);
    world.SetLinearVelocity(p0, {1, 0, 0});
    world.SetLinearVelocity(p1, {-1, 0, 0});
  }
};

}  // namespace

TEST(Contacts, OneBeginPerTouchingPeriodAndEndInTheSameOrder) {
  TwoPlayers t;
  std::vector<Seen> seen = StepAndCollect(t.world, 120);  // they meet after half a second and stay
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].begin);
  EXPECT_NEAR(seen[0].step, 30, 2);
  const std::string first = seen[0].a, second = seen[0].b;
  EXPECT_TRUE((first == "Player0" && second == "Player1") || (first == "Player1" && second == "Player0"));

  t.world.SetLinearVelocity(t.p0, {-2, 0, 0});
  t.world.SetLinearVelocity(t.p1, {2, 0, 0});
  seen = StepAndCollect(t.world, 30);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen[0].begin);
  EXPECT_EQ(seen[0].a, first);
  EXPECT_EQ(seen[0].b, second);

  // Meeting again is a new touching period.
  t.world.SetLinearVelocity(t.p0, {3, 0, 0});
  t.world.SetLinearVelocity(t.p1, {-3, 0, 0});
  seen = StepAndCollect(t.world, 60);
  EXPECT_EQ(Count(seen, true), 1);
  EXPECT_EQ(Count(seen, false), 0);
}

TEST(Contacts, RestingContactDoesNotRepeat) {
  World world;
  world.AddBody(Floor());
  world.AddBody(Box("Box", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1));
  const std::vector<Seen> seen = StepAndCollect(world, 4 * 180);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].begin);
}

TEST(Contacts, RemovingABodyPostsNoEnd) {
  TwoPlayers t;
  ASSERT_EQ(Count(StepAndCollect(t.world, 60), true), 1);
  ASSERT_TRUE(t.world.RemoveBody(t.p1));
  EXPECT_TRUE(StepAndCollect(t.world, 10).empty());
  // A body that arrives later and touches begins afresh.
  BodyDesc d = Box("Player2", {0.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.gravityFactor = 0.0f;
  t.world.SetLinearVelocity(t.world.AddBody(d), {-3, 0, 0});
  const std::vector<Seen> seen = StepAndCollect(t.world, 10);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seen[0].begin);
  EXPECT_TRUE(seen[0].a == "Player2" || seen[0].b == "Player2");
}

TEST(Contacts, RemovingAllBodiesPostsNoEnd) {
  TwoPlayers t;
  ASSERT_EQ(Count(StepAndCollect(t.world, 60), true), 1);
  t.world.RemoveAllBodies();
  EXPECT_TRUE(StepAndCollect(t.world, 10).empty());
}

TEST(Contacts, EventsBelongToTheLastStepOnly) {
  TwoPlayers t;
  int beganAt = -1;
  for (int i = 0; i < 60 && beganAt < 0; ++i) {
    t.world.Step(kStep);
    if (!t.world.Events().empty()) beganAt = i;
  }
  ASSERT_GE(beganAt, 0);
  t.world.Step(kStep);
  EXPECT_TRUE(t.world.Events().empty());
}

// A power-up volume spanning (2, 0, -1) to (4, 2, 1); a player crossing it along +x at 3 units/s.
TEST(Contacts, TriggerNamesItselfFirstAndStopsNothing) {
  World world;
  BodyDesc volume = Box("PowerUpSpeed", {2, 0, -1}, {1, 1, 1}, 0);
  volume.trigger = true;
  const BodyId trigger = world.AddBody(volume);
  EXPECT_TRUE(world.IsTrigger(trigger));
  BodyDesc d = Box("Player0", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.gravityFactor = 0.0f;
  const BodyId player = world.AddBody(d);
  world.SetLinearVelocity(player, {3, 0, 0});

  float beginX = 0, endX = 0;
  std::vector<Seen> seen;
  for (int i = 0; i < 120; ++i) {
    const float x = world.Position(player).x;  // contacts are found at the start of a step
    world.Step(kStep);
    for (const ContactEvent& e : world.Events()) {
      seen.push_back({e.begin, e.nameA, e.nameB, i});
      (e.begin ? beginX : endX) = x;
    }
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].begin);
  EXPECT_FALSE(seen[1].begin);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.a, "PowerUpSpeed");
    EXPECT_EQ(s.b, "Player0");
  }
  // The leading face enters at x = 2 and the trailing face leaves at x = 4; a step moves 0.05
  // and the boxes must overlap (or part) by a hair before it counts.
  EXPECT_GT(beginX + 0.5f, 2.0f);
  EXPECT_LE(beginX + 0.5f, 2.06f);
  EXPECT_GT(endX - 0.5f, 4.0f);
  EXPECT_LE(endX - 0.5f, 4.06f);
  EXPECT_NEAR(world.LinearVelocity(player).x, 3.0f, 1e-5f);
  EXPECT_NEAR(world.Position(player).x, 6.0f, 1e-3f);
}

TEST(Contacts, FallingThroughATriggerOntoTheFloor) {
  // The trigger is named first also when Bullet lists it second, and a dynamic body passes it.
  World world;
  world.AddBody(Floor());
  BodyDesc volume = Box("PowerUpShield", {-1, 0, -1}, {1, 1, 1}, 0);
  volume.trigger = true;
  world.AddBody(volume);
  const BodyId box = world.AddBody(Box("Player1", {0, 4, 0}, {0.5f, 0.5f, 0.5f}, 1));
  const std::vector<Seen> seen = StepAndCollect(world, 240);
  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.01f);
  std::vector<std::string> pairs;
  for (const Seen& s : seen) pairs.push_back((s.begin ? "+" : "-") + s.a + "/" + s.b);
  // Still inside the volume when it lands: begin with the volume, begin with the floor (in
  // Bullet's order), no end.
  ASSERT_EQ(pairs.size(), 2u) << ::testing::PrintToString(pairs);
  EXPECT_EQ(pairs[0], "+PowerUpShield/Player1");
  EXPECT_TRUE(pairs[1] == "+Player1/Floor" || pairs[1] == "+Floor/Player1") << pairs[1];
}
