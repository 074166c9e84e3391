// Poses, velocities, forces, impulses and angular locks of single bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DynamicsTestUtil.h"
#include "Platform/Dynamics/Rotation.h"

using namespace Dynamics;
using namespace DynamicsTest;

namespace {

// A floating (gravity factor 0) dynamic box at the origin.
BodyId Floating(World& world, float mass = 1.0f, AngularLock lock = AngularLock::None) {
  // A cube of side 1 (half extents 0.5) centred on the origin, so tests can start from a known
  // pose without setting one.
  BodyDesc d = Box("Floater", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, mass);
  // With no gravity the body moves only by what a test gives it, so velocities can be checked
  // against exact numbers.
  d.gravityFactor = 0.0f;
  d.angularLock = lock;
  return world.AddBody(d);
}

}  // namespace

TEST(BodyMotion, StaticBodiesIgnoreVelocitiesForcesAndImpulses) {
  World world;
  const BodyId floor = world.AddBody(Floor());
  EXPECT_TRUE(world.IsStatic(floor));
  EXPECT_FALSE(world.SetLinearVelocity(floor, {1, 0, 0}));
  EXPECT_FALSE(world.SetAngularVelocity(floor, {0, 1, 0}));
  EXPECT_FALSE(world.ApplyCentralForce(floor, {0, 100, 0}));
  EXPECT_FALSE(world.ApplyImpulse(floor, {0, 100, 0}));
  Frame(world);
  // Floor() puts the static floor's centre at y = -0.5; after a full frame with every change
  // refused, it is still there.
  EXPECT_EQ(world.Position(floor).y, -0.5f);
}

// Each setter must refuse a NaN or infinite input and leave the body as it was; a zero quaternion
// counts as unusable too.
TEST(BodyMotion, NonFiniteValuesAreRefused) {
  World world;
  const BodyId box = Floating(world);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(world.SetPosition(box, {nan, 0, 0}));
  EXPECT_FALSE(world.SetLinearVelocity(box, {0, nan, 0}));
  EXPECT_FALSE(world.SetAngularVelocity(box, {0, 0, INFINITY}));
  // Here the impulse is finite but its point of application holds a NaN, and the whole call is
  // still refused.
  EXPECT_FALSE(world.ApplyImpulse(box, {1, 0, 0}, {nan, 0, 0}));
  EXPECT_FALSE(world.SetGravityFactor(box, nan));
  EXPECT_FALSE(world.SetOrientation(box, {0, 0, 0, 0}));
  EXPECT_FALSE(world.SetHeading(box, nan));
  Frame(world);
  const Vec3 p = world.Position(box);
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_EQ(p.y, 0.0f);
  // w = 1 with position still at the origin shows that no refused rotation or motion reached the
  // body during the frame.
  EXPECT_EQ(world.Orientation(box).w, 1.0f);
}

// Mass 2 with an impulse of 4 along x gives a change of 4 / 2 = 2. The untouched z velocity of 5
// shows the impulse adds to the velocity and does not replace it.
TEST(BodyMotion, ImpulseChangesVelocityByImpulseOverMass) {
  World world;
  const BodyId box = Floating(world, 2.0f);
  world.SetLinearVelocity(box, {0, 0, 5});
  ASSERT_TRUE(world.ApplyImpulse(box, {4, 0, 0}));
  const Vec3 v = world.LinearVelocity(box);
  EXPECT_FLOAT_EQ(v.x, 2.0f);
  EXPECT_FLOAT_EQ(v.z, 5.0f);
}

// A force of 60 on mass 1 for one 1/60 s step gives 60 * 1/60 = 1. An unchanged x velocity after a
// second step shows the force is cleared after the step it was applied in.
TEST(BodyMotion, ForcesActForOneStep) {
  World world;
  const BodyId box = Floating(world);
  ASSERT_TRUE(world.ApplyCentralForce(box, {60, 0, 0}));
  world.Step(kStep);
  EXPECT_NEAR(world.LinearVelocity(box).x, 1.0f, 1e-5f);
  world.Step(kStep);
  EXPECT_NEAR(world.LinearVelocity(box).x, 1.0f, 1e-5f);
}

TEST(BodyMotion, RelativeForceIsInTheBodysOwnAxes) {
  // Headed a quarter turn about +Y, the body's +X points along world -Z.
  World world;
  const BodyId box = Floating(world);
  ASSERT_TRUE(world.SetHeading(box, float(M_PI / 2)));
  ASSERT_TRUE(world.ApplyRelativeForce(box, {60, 0, 0}));
  world.Step(kStep);
  const Vec3 v = world.LinearVelocity(box);
  EXPECT_NEAR(v.x, 0.0f, 1e-5f);
  // The same 60 * 1/60 = 1 as before, but it lands on world -z, with nothing left on x.
  EXPECT_NEAR(v.z, -1.0f, 1e-5f);
}

TEST(BodyMotion, HeadingAndAxisAngleSetTheOrientation) {
  World world;
  const BodyId box = Floating(world);
  ASSERT_TRUE(world.SetHeading(box, 4.0f));
  // 4 rad is more than pi, so it reads back wrapped as 4 - 2pi, about -2.283.
  EXPECT_NEAR(world.Heading(box), 4.0 - 2.0 * M_PI, 1e-5);
  ASSERT_TRUE(world.SetAxisAngle(box, {0, 1, 0}, 1.0f));
  EXPECT_NEAR(world.Heading(box), 1.0, 1e-6);
  // A zero axis would put NaN into the world: the orientation stays.
  EXPECT_FALSE(world.SetAxisAngle(box, {0, 0, 0}, 2.0f));
  EXPECT_NEAR(world.Heading(box), 1.0, 1e-6);
  Frame(world);
  EXPECT_NEAR(world.Heading(box), 1.0, 1e-6);  // at rest it keeps its heading
}

// Moving the static floor 5 units down puts its top at -5, so the box must follow it to rest at
// -4.5. 120 frames are 480 steps, 8 simulated seconds.
TEST(BodyMotion, MovingAStaticBodyMovesWhatRestsOnIt) {
  World world;
  const BodyId floor = world.AddBody(Floor());
  const BodyId box = world.AddBody(Box("Box", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, 1));
  ASSERT_TRUE(world.SetPosition(floor, {0, -5.5f, 0}));
  for (int frame = 0; frame < 120; ++frame) Frame(world);
  EXPECT_NEAR(world.Position(box).y, -4.5f, 0.01f);
}

// An off-centre impulse turns a body about every axis unless its lock forbids it.
TEST(BodyMotion, AngularLocksLimitTurning) {
  const struct {
    AngularLock lock;
    bool spinsX, spinsY;
  } cases[] = {
      {AngularLock::None, true, true},
      {AngularLock::AllButVertical, false, true},
      {AngularLock::All, false, false},
  };
  for (const auto& c : cases) {
    World world;
    const BodyId box = Floating(world, 1.0f, c.lock);
    // The point (0.5, 0, 0.5) crossed with the impulse (0, 1, 1) gives a torque of (-0.5, -0.5,
    // 0.5), non-zero about every axis, so each lock has something to stop.
    ASSERT_TRUE(world.ApplyImpulse(box, {0, 1, 1}, {0.5f, 0, 0.5f}));
    for (int i = 0; i < 3; ++i) Frame(world);
    const Vec3 w = world.AngularVelocity(box);
    const Quat q = world.Orientation(box);
    // Cast to int so a failed expectation shows which case failed.
    const int lock = int(c.lock);
    // AllButVertical locks both horizontal axes, so x and z are both expected to follow spinsX.
    EXPECT_EQ(std::fabs(w.x) > 0.1f, c.spinsX) << lock;
    EXPECT_EQ(std::fabs(w.z) > 0.1f, c.spinsX) << lock;
    EXPECT_EQ(std::fabs(w.y) > 0.1f, c.spinsY) << lock;
    EXPECT_EQ(std::fabs(q.x) > 1e-3f, c.spinsX) << lock;
    EXPECT_EQ(std::fabs(q.y) > 1e-3f, c.spinsY) << lock;
  }
}

// A box landing half over the floor's edge tips off it, unless it may not tip.
TEST(BodyMotion, LockedBoxDoesNotTipOverAnEdge) {
  // The box spans x from 9.7 to 10.7, so its centre is past the floor's edge with only 0.3 of its
  // width on the floor.
  for (AngularLock lock : {AngularLock::None, AngularLock::AllButVertical}) {
    World world;
    world.AddBody(Floor());  // edge at x = 10
    BodyDesc d = Box("Box", {10.2f, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    d.angularLock = lock;
    const BodyId box = world.AddBody(d);
    for (int frame = 0; frame < 60; ++frame) Frame(world);
    const Quat q = world.Orientation(box);
    if (lock == AngularLock::None) {
      // The floor's edge runs along z, so tipping shows up as a turn about z.
      EXPECT_GT(std::fabs(q.z), 0.1f);
    } else {
      // Exact zeros: the locked axes must not gain even rounding-level rotation over 240 steps.
      EXPECT_EQ(q.x, 0.0f);
      EXPECT_EQ(q.z, 0.0f);
      EXPECT_NEAR(world.Position(box).y, 0.5f, 0.01f);
    }
  }
}

TEST(BodyMotion, LockCanChangeAfterCreation) {
  World world;
  const BodyId box = Floating(world);
  ASSERT_TRUE(world.SetAngularLock(box, AngularLock::All));
  // No step is taken, so the lock must already hold when the impulse is applied.
  world.ApplyImpulse(box, {0, 1, 1}, {0.5f, 0, 0.5f});
  const Vec3 w = world.AngularVelocity(box);
  EXPECT_EQ(w.x, 0.0f);
  EXPECT_EQ(w.y, 0.0f);
  EXPECT_EQ(w.z, 0.0f);
}

// Bodies slide without friction unless both sides are given some.
TEST(BodyMotion, FrictionIsZeroUnlessGiven) {
  // The same friction goes on the floor and the box. The lock keeps the box from tipping, so it
  // slides instead.
  for (float friction : {0.0f, 0.5f}) {
    World world;
    BodyDesc floor = Floor();
    floor.friction = friction;
    world.AddBody(floor);
    BodyDesc d = Box("Slider", {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 1);
    d.friction = friction;
    d.angularLock = AngularLock::AllButVertical;
    const BodyId box = world.AddBody(d);
    for (int frame = 0; frame < 15; ++frame) Frame(world);  // settle
    world.SetLinearVelocity(box, {2, 0, 0});
    for (int frame = 0; frame < 15; ++frame) Frame(world);
    // Without friction, 2 units/s must last a full second (60 steps). With 0.5 on both sides it
    // must fall below half that.
    if (friction == 0.0f)
      EXPECT_NEAR(world.LinearVelocity(box).x, 2.0f, 1e-4f);
    else
      EXPECT_LT(world.LinearVelocity(box).x, 1.0f);
  }
}

TEST(BodyMotion, SpinDecaysByTheAngularDampingAndFlightDoesNot) {
  World world;
  const BodyId box = Floating(world, 1.0f, AngularLock::AllButVertical);
  world.SetAngularVelocity(box, {0, 1, 0});
  world.SetLinearVelocity(box, {1, 0, 0});
  for (int i = 0; i < 60; ++i) world.Step(kStep);  // one second
  // Sixty steps of angular damping take a spin of 1 to about 0.95, while the linear velocity must
  // stay exactly 1, so nothing damps flight.
  EXPECT_NEAR(world.AngularVelocity(box).y, 0.95f, 0.003f);
  EXPECT_EQ(world.LinearVelocity(box).x, 1.0f);
}

TEST(BodyMotion, OffAxisSpinDoesNotLeakIntoALockedAxis) {
  // A long flat box spun directly about x and y: gyroscopic precession would add spin about z.
  World world;
  // Unequal half extents (1, 0.5, 0.2) give unequal inertia about each axis, which is what lets
  // precession move spin between axes.
  BodyDesc d = Box("Plank", {0, 0, 0}, {1, 0.5f, 0.2f}, 1);
  d.gravityFactor = 0.0f;
  d.angularLock = AngularLock::AllButVertical;
  const BodyId plank = world.AddBody(d);
  world.SetAngularVelocity(plank, {0.5f, 1, 0});
  for (int frame = 0; frame < 30; ++frame) Frame(world);
  // Exactly zero after 120 steps: the locked z axis must not pick up any spin at all.
  EXPECT_EQ(world.AngularVelocity(plank).z, 0.0f);
}
