// The frame: four fixed steps whatever dt is, and the pose carried between database and world.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "Physics/PhysicsScene.h"

namespace {

// This is 1/60 rounded to float and then widened, so the expected values carry the same rounding
// as the world's float step.
constexpr double kStep = 0.016666668f;  // the step as the world takes it

}  // namespace

using PhysicsSyncTest = PhysicsScene;

// Gravity is -15 in y, the value the interface test checks; each frame runs four steps of h, and
// each step updates velocity first and then moves with the new velocity.
TEST_F(PhysicsSyncTest, FreeFallAfterOneFrameMatchesFourSemiImplicitEulerSteps) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 50, 0, 0}});
  Frame();
  // v_k = -15 h k and y_4 = 50 - 15 h^2 (1 + 2 + 3 + 4).
  EXPECT_NEAR(TransformValue(crate, "PositionY"), 50.0 - 15.0 * kStep * kStep * 10.0, 1e-4);
  // -15 × 4 / 60 gives -1.0 after one frame, and the position above works out to about 50 -
  // 0.0417.
  EXPECT_NEAR(Velocity(crate).y, -15.0 * kStep * 4.0, 1e-5);
  EXPECT_DOUBLE_EQ(TransformValue(crate, "PositionX"), 0.0);
}

TEST_F(PhysicsSyncTest, ConstantVelocityMovesFourStepsPerFrameWhateverDt) {
  DataHandle<Database> sled = CreateObject({.name = "Sled", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(sled), MakeAbstractPointer(3.0),
                     MakeAbstractPointer(0.0), MakeAbstractPointer(-2.0));
  // The dt values range from a thousandth of a second up to 16 s, and include 0; each frame must
  // still move the sled 3 × 4/60 = 0.2 in x and -0.1333 in z, so Update steps the same fixed
  // amount whatever dt is.
  for (float dt : {1.0f / 60.0f, 0.001f, 0.5f, 16.0f, 0.0f}) {
    const double x = TransformValue(sled, "PositionX"), z = TransformValue(sled, "PositionZ");
    Frame(dt);
    EXPECT_NEAR(TransformValue(sled, "PositionX") - x, 3.0 * 4.0 / 60.0, 1e-5) << "dt " << dt;
    EXPECT_NEAR(TransformValue(sled, "PositionZ") - z, -2.0 * 4.0 / 60.0, 1e-5) << "dt " << dt;
    // Y holds at 5 because the gravity factor is 0.
    EXPECT_NEAR(TransformValue(sled, "PositionY"), 5.0, 1e-6);
  }
}

TEST_F(PhysicsSyncTest, APausedFrameChangesNothingAndAVelocitySetMeanwhileActsAfterwards) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {1, 50, 2, 0}});
  // One unpaused frame first gives the crate a downward velocity, so a pause that still stepped
  // the world would show in Y.
  Frame();
  const double y = TransformValue(crate, "PositionY");
  // Pausing only writes the root's "isGamePaused" flag, which Update reads.
  SetPaused(true);
  Frames(5);
  // Exact equality: paused frames write back nothing, not even a rounded copy of the same pose.
  EXPECT_EQ(TransformValue(crate, "PositionY"), y);
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(crate), MakeAbstractPointer(6.0),
                     MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));
  Frame();
  // The velocity is sent while paused, and X stays exactly 1, so the frame that follows does not
  // apply it.
  EXPECT_EQ(TransformValue(crate, "PositionX"), 1.0);
  SetPaused(false);
  Frame();
  // After unpausing, one frame adds 6 × 4/60 = 0.4 in x, so the velocity set during the pause was
  // kept; Y keeps falling from where the pause left it.
  EXPECT_NEAR(TransformValue(crate, "PositionX"), 1.0 + 6.0 * 4.0 / 60.0, 1e-5);
  EXPECT_LT(TransformValue(crate, "PositionY"), y);
}

TEST_F(PhysicsSyncTest, TheShapeOffsetSeparatesTheBodyFromTheTransform) {
  // The level file gives the body's centre: 2.5 with an offset of 0.5.
  DataHandle<Database> lamp =
      CreateObject({.name = "Lamp", .position = {0, 2.5f, 0, 0}, .offset = {0, 0.5f, 0, 0}, .gravityFactor = 0.0});
  // On creation the transform receives the body centre minus the offset: 2.5 - 0.5 = 2.0.
  EXPECT_DOUBLE_EQ(TransformValue(lamp, "PositionY"), 2.0);
  EXPECT_FLOAT_EQ(BodyPosition(lamp).y, 2.5f);
  Frame();
  // A frame at rest leaves both values as they were, so a round trip between database and world
  // applies the offset exactly once.
  EXPECT_FLOAT_EQ(BodyPosition(lamp).y, 2.5f);
  EXPECT_NEAR(TransformValue(lamp, "PositionY"), 2.0, 1e-6);
  // Moving the object in the database moves the body, offset included.
  SetTransformValue(lamp, "PositionY", 4.0);
  Frame();
  // The transform's 4.0 plus the offset of 0.5 puts the body at 4.5.
  EXPECT_FLOAT_EQ(BodyPosition(lamp).y, 4.5f);
  // Making the body again takes the offset off a second time.
  PHYSICS->RemoveBody(lamp);
  PHYSICS->AddBody(lamp);
  // AddBody reads the transform's 4.0 as a centre again, so the body sits at 4.0 and the transform
  // becomes 4.0 - 0.5 = 3.5.
  EXPECT_NEAR(TransformValue(lamp, "PositionY"), 3.5, 1e-6);
  EXPECT_FLOAT_EQ(BodyPosition(lamp).y, 4.0f);
}

TEST_F(PhysicsSyncTest, StaticOneIsLeftOutOfTheSyncWhileStaticTwoFollowsTheDatabase) {
  // Static 1 and Static 2 both give static bodies in the world; the checks after the frame show
  // how they differ in the sync.
  DataHandle<Database> one =
      CreateObject({.name = "WallOne", .position = {10, 0, 0, 0}, .isStatic = 1, .rotationY = 4.0});
  DataHandle<Database> two =
      CreateObject({.name = "WallTwo", .position = {10, 0, 5, 0}, .isStatic = 2, .rotationY = 4.0});
  ASSERT_TRUE(World().IsStatic(IdOf(one)));
  ASSERT_TRUE(World().IsStatic(IdOf(two)));
  SetTransformValue(one, "PositionX", 20.0);
  SetTransformValue(two, "PositionX", 20.0);
  Frame();
  // WallOne's heading keeps exactly 4.0, so nothing is written back for it, while WallTwo's
  // heading reads back as 4 - 2π ≈ -2.2832.
  EXPECT_DOUBLE_EQ(TransformValue(one, "RotationY"), 4.0);
  EXPECT_NEAR(TransformValue(two, "RotationY"), 4.0 - 2.0 * std::numbers::pi, 1e-5);
  EXPECT_DOUBLE_EQ(TransformValue(one, "PositionX"), 20.0);
  // WallOne's body stays at 10 while its transform says 20; for Static 1 the two are allowed to
  // disagree.
  EXPECT_FLOAT_EQ(BodyPosition(one).x, 10.0f);
  EXPECT_FLOAT_EQ(BodyPosition(two).x, 20.0f);
  EXPECT_NEAR(TransformValue(two, "PositionX"), 20.0, 1e-6);
}

TEST_F(PhysicsSyncTest, HeadingReadsBackInTheHalfOpenRangeAndAtRestKeepsItsValue) {
  DataHandle<Database> turned =
      CreateObject({.name = "Turned", .position = {0, 5, 0, 0}, .rotationY = 4.0, .gravityFactor = 0.0});
  DataHandle<Database> still =
      CreateObject({.name = "Still", .position = {5, 5, 0, 0}, .rotationY = 1.0, .gravityFactor = 0.0});
  Frame();
  // 4 radians comes back as 4 - 2π ≈ -2.2832, one full turn lower.
  EXPECT_NEAR(TransformValue(turned, "RotationY"), -2.2832, 1e-4);
  // 1.0 already lies in the range, so it comes back unchanged, and three more frames at rest do
  // not drift it.
  EXPECT_NEAR(TransformValue(still, "RotationY"), 1.0, 1e-6);
  Frames(3);
  EXPECT_NEAR(TransformValue(still, "RotationY"), 1.0, 1e-6);
}

TEST_F(PhysicsSyncTest, RotationMatrixGetsRowVectorRowsAndKeepsItsFourthRowAndColumn) {
  // BuildObject sends no message, so the matrix can be altered before the body exists.
  DataHandle<Database> object = BuildObject({.name = "Arrow", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  DirectX::XMMATRIX& m = *object->GetHandle<Database>("Transform")->GetHandle<DirectX::XMMATRIX>("Rotation");
  // Marking the fourth row and r[0].w shows whether the sync writes only the upper-left 3×3 block.
  m.r[3] = DirectX::XMVECTOR{{7, 8, 9, 1}};
  m.r[0].f[3] = 0.25f;
  PHYSICS->AddBody(object);
  // Creation already writes the heading's matrix (0 here: identity).
  EXPECT_FLOAT_EQ(RotationMatrix(object).r[0].f[0], 1.0f);
  // A quarter turn gives cos a = 0 and sin a = 1 in the rows described below.
  SetTransformValue(object, "RotationY", std::numbers::pi / 2);
  Frame();
  const DirectX::XMMATRIX& r = RotationMatrix(object);
  // About +Y by a: rows (cos a, 0, -sin a), (0, 1, 0), (sin a, 0, cos a).
  const float expected[3][3] = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_NEAR(r.r[row].f[col], expected[row][col], 1e-6) << row << col;
  // The fourth column and the fourth row keep the values set before the body was added.
  EXPECT_FLOAT_EQ(r.r[0].f[3], 0.25f);
  EXPECT_FLOAT_EQ(r.r[3].f[0], 7.0f);
  EXPECT_FLOAT_EQ(r.r[3].f[2], 9.0f);
  // The point (0, 0, 1) turned by a quarter turn about +Y lands on (1, 0, 0).
  const DirectX::XMVECTOR turned = DirectX::XMVector3TransformNormal(DirectX::XMVECTOR{{0, 0, 1, 0}}, r);
  EXPECT_NEAR(turned.f[0], 1.0f, 1e-6);
}

TEST_F(PhysicsSyncTest, ACrateFallsOntoAFloorAndSettlesWithItsPositionInTheTransform) {
  // Half size 0.5 times scale (20, 1, 20) gives a 20 × 1 × 20 slab centred at y -0.5, whose top is
  // at 0.
  CreateObject({.name = "Floor", .position = {0, -0.5f, 0, 0}, .scale = {20, 1, 20, 0}, .isStatic = 1});
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 3, 0, 0}});
  // 120 frames are 480 steps, or eight seconds of world time.
  Frames(120);
  // Floor top at 0, crate half height 0.5.
  EXPECT_NEAR(TransformValue(crate, "PositionY"), 0.5, 0.02);
  EXPECT_NEAR(Velocity(crate).y, 0.0, 0.05);
  // The heading stays 0 because the crate lands flat and does not spin.
  EXPECT_NEAR(TransformValue(crate, "RotationY"), 0.0, 1e-6);
}
