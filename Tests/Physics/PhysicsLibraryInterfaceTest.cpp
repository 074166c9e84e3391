// The physics system's phases: arguments, listeners, the world's life, flush-to-zero, one object.
#include <gtest/gtest.h>

#include <string>

#include "Core/Assert.h"
#include "Physics/Physics/PhysicsRayCast.h"
#include "PhysicsScene.h"
#include "Platform/Dynamics/FlushToZero.h"

namespace {

// clang-format off
const char* const kListenerNames[] = {
    "msgObjectCreated",  "msgObjectDestroyed",   "msgLoadLevel",
    "msgUnloadLevel",    "msgRemoveRotationalVelocity", "msgSetBodyVelocity",
    "msgSetBodyVelocityXZ", "msgAddImpulse",     "msgSetBodyRotation", "UnloadLevel",
    "LevelInitializeComplete",
};
// clang-format on

std::string gExpression, gDetails;
// Records the failed check's expression and details in globals for the test to compare after
// restoring the previous handler; the file and line are ignored and the handler returns normally.
void RecordAssertion(const char* expression, const char* details, const char*, int) {
  gExpression = expression;
  gDetails = details;
}

}  // namespace

using PhysicsSystemTest = PhysicsScene;

TEST_F(PhysicsSystemTest, StartRegistersItsListenersOnceAndExitRemovesThem) {
  // The fixture has already started physics, so each of these names must have exactly one
  // listener; a second registration would show up as 2.
  for (const char* name : kListenerNames) EXPECT_EQ(bus_.GetListenerCount(name), 1u) << name;
  // Forwards of script requests that physics deliberately leaves alone.
  for (const char* name : {"AddForceToBody", "AddRelativeForceToBody", "SetBodySpeed", "msgLevelObjectCreated"})
    EXPECT_EQ(bus_.GetListenerCount(name), 0u) << name;
  // Exit must remove every listener that Start added and destroy the world.
  ExitPhysics();
  for (const char* name : kListenerNames) EXPECT_EQ(bus_.GetListenerCount(name), 0u) << name;
  EXPECT_FALSE(PHYSICS->GetWorld().IsCreated());
}

TEST_F(PhysicsSystemTest, StartSetsFlushToZeroAndCreatesTheWorld) {
  // Start sets flush-to-zero and creates the world with gravity (0, -15, 0) and 8 solver
  // iterations.
  EXPECT_TRUE(Dynamics::FlushToZeroIsSet());
  ASSERT_TRUE(PHYSICS->GetWorld().IsCreated());
  EXPECT_FLOAT_EQ(World().Gravity().y, -15.0f);
  EXPECT_FLOAT_EQ(World().Gravity().x, 0.0f);
  EXPECT_EQ(World().SolverIterations(), 8);
}

TEST_F(PhysicsSystemTest, PhasesPrintTheirLines) {
  testing::internal::CaptureStdout();
  // Each phase prints one line in call order; the fflush below makes sure buffered output reaches
  // the capture before it is read.
  system_.Load();
  system_.Unload();
  ExitPhysics();
  StartPhysics();
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "LoadPhysics\nUnloadPhysics\nExitPhysics\nStartPhysics\n");
}

TEST_F(PhysicsSystemTest, SynchronizeWithTooFewArgumentsFailsTheCheck) {
  AssertHandler previous = SetAssertHandler(&RecordAssertion);
  // The array has four slots, but the count says 3, and that count is what the check rejects.
  void* args[4] = {&root_, &table_, nullptr, nullptr};
  system_.Synchronize(args, 3);
  SetAssertHandler(previous);
  EXPECT_EQ(gExpression, "icount < 4");
  EXPECT_EQ(gDetails, "wrong arg count passed to synchronize");
  // The failed call leaves the core services' message handler as the bus set by the fixture's
  // earlier, successful Synchronize.
  EXPECT_EQ(GetCoreServices().pMessageHandler, &bus_);
}

TEST_F(PhysicsSystemTest, ASecondPhysicsObjectFailsTheCheckAndTakesNothingOver) {
  Physics* before = PHYSICS;
  PhysicsWorld* worldBefore = PHYSICS_WORLD;
  AssertHandler previous = SetAssertHandler(&RecordAssertion);
  {
    // A second Physics built while one exists trips the check, and PHYSICS and PHYSICS_WORLD keep
    // pointing at the first both while it lives and after its destructor runs.
    Physics second;
    EXPECT_EQ(PHYSICS, before);
    EXPECT_EQ(PHYSICS_WORLD, worldBefore);
  }
  SetAssertHandler(previous);
  EXPECT_EQ(gExpression, "PHYSICS != mNULL");
  EXPECT_EQ(gDetails, "to much physics");
  EXPECT_EQ(PHYSICS, before);
  EXPECT_EQ(PHYSICS_WORLD, worldBefore);
}

TEST_F(PhysicsSystemTest, WithoutAWorldUpdatesAndRaysDoNothing) {
  // Built without a message, so the crate never gets a body; after Exit the frame and the ray run
  // with no world at all.
  DataHandle<Database> crate = BuildObject({.name = "Crate", .position = {0, 5, 0, 0}});
  ExitPhysics();
  Frame();
  EXPECT_DOUBLE_EQ(TransformValue(crate, "PositionY"), 5.0);
  std::string name = "unchanged";
  EXPECT_EQ(PhysicsRayCast(0, 5, -5, 0, 5, 0, &name), -1.0);
  EXPECT_EQ(name, "BODY_NOT_FOUND");
}

TEST_F(PhysicsSystemTest, ExitRemovesEveryBodyAndItsBackReference) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 5, 0, 0}});
  ASSERT_EQ(PHYSICS->GetBodies().size(), 1u);
  ExitPhysics();
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  // Exit empties the body list and deletes the object's "BodyGetBack" key, so the object keeps no
  // reference to a removed body.
  EXPECT_EQ(crate->GetHandle<Database>("Body")->GetType("BodyGetBack"), unsigned(META_MISSING));
}

// BlocksInUse counts the pool blocks in use; loading a level with three bodies and switching away
// must return the count to where it started.
TEST_F(PhysicsSystemTest, EverythingGoesBackToThePoolsAfterALevelIsUnloaded) {
  const unsigned before = BlocksInUse();
  AddLevel("Field");
  for (int i = 0; i < 3; ++i)
    BuildObject({.name = "Crate" + std::to_string(i), .position = {2.0f * i, 3, 0, 0}}, "Field");
  // These bodies come from the switch's messages, not from CreateObject, because BuildObject alone
  // announces nothing.
  SwitchLevel("Field");
  Frames(3);
  ASSERT_EQ(PHYSICS->GetBodies().size(), 3u);
  AddLevel("Arena");  // the first switch removed it; back to an empty one, as at the start
  SwitchLevel("Arena");
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
  EXPECT_EQ(BlocksInUse(), before);
}
