// Bodies that moving bodies pass through: contacts reported, nothing pushed, fixed bodies still firm.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Dynamics/DynamicsTestUtil.h"

using namespace Dynamics;
using namespace DynamicsTest;

namespace {

// A floating box that moving bodies pass through.
BodyDesc Passing(std::string name, Vec3 position) {
  BodyDesc d = Box(std::move(name), position, {0.4f, 0.4f, 0.4f}, 1);
  d.gravityFactor = 0.0f;
  d.passesThroughMoving = true;
  return d;
}

// A floating moving box.
BodyDesc Floating(std::string name, Vec3 position, Vec3 half) {
  BodyDesc d = Box(std::move(name), position, half, 1);
  d.gravityFactor = 0.0f;
  return d;
}

// Whether the last step began a contact between the two names, in either order.
bool Began(const World& world, const std::string& a, const std::string& b) {
  for (const ContactEvent& e : world.Events())
    if (e.begin && ((e.nameA == a && e.nameB == b) || (e.nameA == b && e.nameB == a))) return true;
  return false;
}

}  // namespace

TEST(ContactResponse, MovingBodiesAndAPassingOneOverlapUnpushedAndTheirContactIsReported) {
  World world;
  // The passing box half inside a resting figure, and another figure on its way through it that
  // passes the resting one 0.2 apart.
  const BodyId potato = world.AddBody(Passing("Potato", {0, 0, 0.5f}));
  const BodyId still = world.AddBody(Floating("Still", {0, 0, 0}, {0.4f, 0.9f, 0.4f}));
  const BodyId walker = world.AddBody(Floating("Walker", {-3, 0, 1.0f}, {0.4f, 0.9f, 0.4f}));
  world.SetLinearVelocity(walker, {3, 0, 0});
  EXPECT_TRUE(world.PassesThroughMoving(potato));
  EXPECT_FALSE(world.PassesThroughMoving(still));
  bool touchedStill = false, touchedWalker = false;
  for (int step = 0; step < 120; ++step) {
    world.Step(kStep);
    touchedStill = touchedStill || Began(world, "Potato", "Still");
    touchedWalker = touchedWalker || Began(world, "Potato", "Walker");
  }
  EXPECT_TRUE(touchedStill);
  EXPECT_TRUE(touchedWalker);
  for (const BodyId body : {potato, still}) {
    const Vec3 v = world.LinearVelocity(body);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.z, 0.0f);
  }
  EXPECT_NEAR(world.Position(potato).z, 0.5f, 1e-6);
  EXPECT_NEAR(world.Position(still).z, 0.0f, 1e-6);
  // The walker went through at its own speed and kept its line.
  EXPECT_NEAR(world.LinearVelocity(walker).x, 3.0f, 1e-5);
  EXPECT_NEAR(world.Position(walker).x, -3.0f + 120 * 3.0f * kStep, 1e-4);
  EXPECT_NEAR(world.Position(walker).z, 1.0f, 1e-6);
}

// Continuous collision would stop a fast small body at the first face on its way: not at a
// passing body's.
TEST(ContactResponse, AFastMovingBodyIsNotStoppedAtAPassingBodysFace) {
  World world;
  world.AddBody(Passing("Potato", {0, 0, 0}));
  const BodyId pellet = world.AddBody(Floating("Pellet", {-2, 0, 0}, {0.05f, 0.05f, 0.05f}));
  world.SetLinearVelocity(pellet, {120, 0, 0});  // 2 units a step
  world.Step(kStep);
  world.Step(kStep);
  EXPECT_NEAR(world.Position(pellet).x, 2.0f, 1e-4);
  EXPECT_NEAR(world.LinearVelocity(pellet).x, 120.0f, 1e-3);
}

TEST(ContactResponse, FixedBodiesStillStopAndBounceAPassingBody) {
  World world;
  world.AddBody(Floor());
  BodyDesc d = Passing("Potato", {0, 3, 0});
  d.restitution = 0.95f;
  const BodyId potato = world.AddBody(d);
  world.SetLinearVelocity(potato, {0, -8, 0});
  for (int frame = 0; frame < 20; ++frame) Frame(world);
  EXPECT_GT(world.Position(potato).y, 0.39f);
  EXPECT_GT(world.LinearVelocity(potato).y, 0.0f) << "it came back up";
}

TEST(ContactResponse, AStaleHandlePassesNothing) {
  World world;
  const BodyId potato = world.AddBody(Passing("Potato", {0, 0, 0}));
  world.RemoveBody(potato);
  EXPECT_FALSE(world.PassesThroughMoving(potato));
  EXPECT_FALSE(world.PassesThroughMoving(BodyId{}));
}
