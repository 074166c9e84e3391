// The world's settings, its fixed step, falling, resting and bouncing bodies, body life.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "DynamicsTestUtil.h"

using namespace Dynamics;
using namespace DynamicsTest;

namespace {
// Shared NaN for the bad-input cases.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(World, StartsWithTheGameSettings) {
  World world;
  EXPECT_EQ(world.Gravity().y, -15.0f);
  EXPECT_EQ(world.Gravity().x, 0.0f);
  EXPECT_EQ(world.SolverIterations(), 8);
  EXPECT_EQ(world.BodyCount(), 0u);
}

TEST(World, StepRejectsBadTimeAndMovesNothing) {
  World world;
  const BodyId box = world.AddBody(Box("Box", {0, 50, 0}, {0.5f, 0.5f, 0.5f}, 1));
  // A zero, negative, NaN or infinite step is refused, and the box must keep both its position and
  // its zero velocity.
  for (float dt : {0.0f, -kStep, kNaN, INFINITY}) EXPECT_FALSE(world.Step(dt)) << dt;
  EXPECT_EQ(world.Position(box).y, 50.0f);
  EXPECT_EQ(world.LinearVelocity(box).y, 0.0f);
}

TEST(World, OneFrameOfFreeFallMatchesSemiImplicitEuler) {
  // Four exact steps: v_n = n g dt, y_4 = y_0 + g dt^2 (1 + 2 + 3 + 4).
  World world;
  const BodyId box = world.AddBody(Box("Box", {0, 50, 0}, {0.5f, 0.5f, 0.5f}, 1));
  Frame(world);
  const double dt = 1.0 / 60.0;
  // With dt = 1/60, y is 50 - 15 * (1/3600) * 10, about 49.9583, and v = -15 * 4/60 = -1.
  EXPECT_NEAR(world.Position(box).y, 50.0 - 15.0 * dt * dt * 10.0, 1e-5);
  EXPECT_NEAR(world.LinearVelocity(box).y, -15.0 * 4.0 * dt, 1e-5);
}

TEST(World, ZeroGravityFactorKeepsConstantVelocity) {
  World world;
  BodyDesc d = Box("Mover", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.gravityFactor = 0.0f;
  const BodyId box = world.AddBody(d);
  ASSERT_TRUE(world.SetLinearVelocity(box, {3, 0, -6}));
  Frame(world);
  // In one frame, 3 * 4/60 = 0.2 along x and -6 * 4/60 = -0.4 along z.
  EXPECT_NEAR(world.Position(box).x, 3.0 * 4.0 / 60.0, 1e-5);
  EXPECT_NEAR(world.Position(box).z, -6.0 * 4.0 / 60.0, 1e-5);
  EXPECT_EQ(world.Position(box).y, 5.0f);  // the factor survived being added to the world
  EXPECT_EQ(world.GravityFactor(box), 0.0f);
}

TEST(World, GravityFactorScalesTheWorldsGravity) {
  World world;
  BodyDesc d = Box("Half", {0, 50, 0}, {0.5f, 0.5f, 0.5f}, 1);
  d.gravityFactor = 0.5f;
  const BodyId half = world.AddBody(d);
  world.Step(kStep);
  // Factor 0.5 times gravity -15 gives -7.5 per second, so one step gives -7.5/60 = -0.125.
  EXPECT_NEAR(world.LinearVelocity(half).y, -7.5 / 60.0, 1e-6);
  ASSERT_TRUE(world.SetGravityFactor(half, 2.0f));
  ASSERT_TRUE(world.SetGravity({0, -10, 0}));  // world changes keep each body's factor
  world.Step(kStep);
  // Factor 2 times the new gravity -10 adds -20/60, about -0.333, to the -0.125 already gained.
  EXPECT_NEAR(world.LinearVelocity(half).y, -7.5 / 60.0 - 20.0 / 60.0, 1e-5);
}

TEST(World, FallingBoxSettlesOnAStaticBox) {
  World world;
  world.AddBody(Floor());
  const BodyId box = world.AddBody(Box("Box", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 1));
  for (int frame = 0; frame < 180; ++frame) Frame(world);  // three seconds at 60 frames
  // The floor's top is at y = 0 and the box's half height is 0.5. By now, after 720 steps, it must
  // rest there with no vertical speed.
  EXPECT_NEAR(world.Position(box).y, 0.5f, 0.01f);
  EXPECT_NEAR(world.LinearVelocity(box).y, 0.0f, 1e-3f);
}

// A box dropped with restitution `bodyRestitution` on a floor of 0.95 leaves the floor at
// sqrt(product) of the speed it arrived with (Bullet on its own would use the product).
TEST(World, BounceUsesTheGeometricMeanOfRestitutions) {
  const struct {
    float body;
    float expected;
  } cases[] = {{0.95f, 0.95f}, {0.5f, std::sqrt(0.5f * 0.95f)}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    World world;
    BodyDesc floor = Floor();
    floor.restitution = 0.95f;
    world.AddBody(floor);
    BodyDesc d = Box("Potato", {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 1);
    d.restitution = c.body;
    const BodyId box = world.AddBody(d);
    float arriving = 0.0f, leaving = -1.0f;
    // The loop stops at the first step where the vertical velocity turns from negative to
    // non-negative. That step is the bounce, and its before and after speeds give the ratio.
    for (int i = 0; i < 120 && leaving < 0.0f; ++i) {
      const float before = world.LinearVelocity(box).y;
      world.Step(kStep);
      const float after = world.LinearVelocity(box).y;
      if (before < 0.0f && after >= 0.0f) {
        arriving = -before;
        leaving = after;
      }
    }
    // Dropped from y = 3, the bottom falls 2.5 under gravity 15, so it should arrive at about
    // sqrt(2 * 15 * 2.5), about 8.66.
    ASSERT_GT(arriving, 8.0f) << "the box never reached the floor";
    EXPECT_NEAR(leaving / arriving, c.expected, 0.01f) << "restitution " << c.body;
  }
}

// Each fault is told apart (a caller names the values that gave it) and makes no body.
TEST(World, UnusableDescriptionsMakeNoBody) {
  World world;
  const BodyDesc good = Box("Good", {0, 0, 0}, {1, 1, 1}, 1);
  // Eight copies of a valid description, each with exactly one field broken, so each must give
  // exactly the fault listed for its index.
  std::vector<BodyDesc> bad(8, good);
  bad[0].halfExtents = {0, 1, 1};
  bad[1].halfExtents = {1, -1, 1};
  bad[2].halfExtents = {1, 1, kNaN};
  bad[3].mass = -1;
  bad[4].position = {kNaN, 0, 0};
  bad[5].orientation = {0, 0, 0, 0};
  bad[6].boxOffset = {0, INFINITY, 0};
  bad[7].restitution = kNaN;
  // An infinite box offset is reported as a Position fault, and a NaN restitution as a Material
  // fault.
  const BodyFault faults[] = {BodyFault::HalfExtents, BodyFault::HalfExtents, BodyFault::HalfExtents,
                              BodyFault::Mass,        BodyFault::Position,    BodyFault::Orientation,
                              BodyFault::Position,    BodyFault::Material};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    EXPECT_EQ(FaultOf(bad[i]), faults[i]) << i;
    const BodyId id = world.AddBody(bad[i]);
    EXPECT_FALSE(world.IsAlive(id)) << i;
    // A refused description gives the default BodyId, which is never alive.
    EXPECT_EQ(id, BodyId{}) << i;
  }
  EXPECT_EQ(world.BodyCount(), 0u);
  EXPECT_EQ(FaultOf(good), BodyFault::None);
  EXPECT_TRUE(world.IsAlive(world.AddBody(good)));
}

TEST(World, RemovedHandlesGoStaleEvenWhenTheirSlotIsReused) {
  World world;
  BodyDesc d = Box("First", {0, 2, 0}, {1, 1, 1}, 1);
  d.tag = 42;
  const BodyId first = world.AddBody(d);
  EXPECT_EQ(world.Name(first), "First");
  EXPECT_EQ(world.Tag(first), 42u);
  ASSERT_TRUE(world.RemoveBody(first));
  // A second removal of the same handle fails.
  EXPECT_FALSE(world.RemoveBody(first));
  const BodyId second = world.AddBody(Box("Second", {0, 2, 0}, {1, 1, 1}, 1));
  // The new body takes the freed slot, and only the generation tells the two handles apart.
  EXPECT_EQ(second.slot, first.slot);
  EXPECT_NE(second.generation, first.generation);
  EXPECT_FALSE(world.IsAlive(first));
  EXPECT_EQ(world.Name(first), "");
  EXPECT_FALSE(world.SetLinearVelocity(first, {1, 0, 0}));
  EXPECT_FALSE(world.SetPosition(first, {1, 0, 0}));
  // The refused SetPosition through the stale handle must not have moved the body now in that
  // slot.
  EXPECT_EQ(world.Position(second).y, 2.0f);  // the stale handle did not reach the new body
  EXPECT_EQ(world.Name(second), "Second");
  EXPECT_FALSE(world.IsAlive(BodyId{}));
}

TEST(World, RemoveAllEmptiesTheWorld) {
  World world;
  std::vector<BodyId> ids;
  // Masses alternate as i % 2 (0, 1, 0, 1, 0), so the world holds both static and dynamic bodies
  // when it is emptied.
  for (int i = 0; i < 5; ++i) ids.push_back(world.AddBody(Box("B", {float(3 * i), 1, 0}, {1, 1, 1}, float(i % 2))));
  EXPECT_EQ(world.BodyCount(), 5u);
  world.RemoveAllBodies();
  EXPECT_EQ(world.BodyCount(), 0u);
  for (BodyId id : ids) EXPECT_FALSE(world.IsAlive(id));
  // An emptied world still steps and still accepts new bodies.
  EXPECT_TRUE(world.Step(kStep));
  EXPECT_TRUE(world.IsAlive(world.AddBody(Floor())));
}

namespace {

// A small pile-up: boxes dropped with spin and sideways speed on a floor and on each other.
std::vector<float> RunScenario() {
  World world;
  world.AddBody(Floor());
  std::vector<BodyId> boxes;
  for (int i = 0; i < 6; ++i) {
    // Boxes are staggered upward 1.1 apart and shifted sideways, so they land on the floor and on
    // each other.
    BodyDesc d = Box("Box", {0.3f * i, 1.0f + 1.1f * i, 0.2f * i}, {0.5f, 0.5f, 0.5f}, 1);
    d.restitution = 0.3f;
    d.angularLock = i % 2 ? AngularLock::None : AngularLock::AllButVertical;
    boxes.push_back(world.AddBody(d));
    // Sideways speeds of 1 - 0.4i run from 1 down to -1, so the boxes collide.
    world.SetLinearVelocity(boxes.back(), {1.0f - 0.4f * i, 0, 0.5f});
  }
  for (int frame = 0; frame < 60; ++frame) Frame(world);
  std::vector<float> state;
  for (BodyId b : boxes) {
    const Vec3 p = world.Position(b);
    const Quat q = world.Orientation(b);
    // Seven floats per box, 42 in all, covering both position and rotation.
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return state;
}

}  // namespace

TEST(World, SameScenarioTwiceGivesIdenticalResults) {
  const std::vector<float> first = RunScenario();
  const std::vector<float> second = RunScenario();
  // Vector equality compares every float with ==, so the two fresh worlds must give exactly the
  // same numbers, not just close ones.
  EXPECT_EQ(first, second);
}

TEST(World, DynamicBodiesNeverFallAsleep) {
  // After seconds at rest a sleeping body would ignore a velocity set without waking it.
  World world;
  world.AddBody(Floor());
  const BodyId box = world.AddBody(Box("Box", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1));
  // 300 frames are 1200 steps, 20 simulated seconds at rest.
  for (int frame = 0; frame < 300; ++frame) Frame(world);
  const float x = world.Position(box).x;
  ASSERT_TRUE(world.SetLinearVelocity(box, {3, 0, 0}));
  Frame(world);
  // The set velocity must act at once: 3 * 4/60 = 0.2 units in one frame.
  EXPECT_NEAR(world.Position(box).x - x, 3.0f * 4.0f / 60.0f, 1e-4f);
}

TEST(World, FastSmallBoxDoesNotTunnelThroughAThinWall) {
  // 240 units/s moves 4 units a step, far more than the box or the wall is thick.
  World world;
  // The wall spans x from 9.95 to 10.05, a tenth of a unit thick.
  world.AddBody(Box("Wall", {10, 0, 0}, {0.05f, 5, 5}, 0));
  BodyDesc d = Box("Bullet", {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 1);
  d.gravityFactor = 0.0f;
  const BodyId box = world.AddBody(d);
  world.SetLinearVelocity(box, {240, 0, 0});
  // Twenty steps at 4 units each would carry the box 80 units if nothing stopped it, so x < 10
  // means it was held at the wall.
  for (int frame = 0; frame < 5; ++frame) Frame(world);
  EXPECT_LT(world.Position(box).x, 10.0f);
}
