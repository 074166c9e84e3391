// Velocity, impulse and turn requests; malformed messages and handles of destroyed objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Physics/PhysicsScene.h"

using PhysicsRequestsTest = PhysicsScene;

TEST_F(PhysicsRequestsTest, AnImpulseSetsTheVelocityInsteadOfAddingToIt) {
  // Gravity factor 0 keeps the sled's y velocity at exactly 0, so only the requests below change
  // its velocity.
  DataHandle<Database> sled = CreateObject({.name = "Sled", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(sled), MakeAbstractPointer(0.0),
                     MakeAbstractPointer(0.0), MakeAbstractPointer(5.0));
  // The step between the two requests shows that the set velocity (0, 0, 5) lasts through a frame
  // and is still there when the impulse arrives.
  Frame();
  // Queued, as the scripting system posts it.
  bus_.PostMessage("msgAddImpulse", MakeAbstractPointer(sled), MakeAbstractPointer(1.0), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(0.0));
  // PostMessage only queues the impulse, so the velocity is still the one set above until the
  // queue is processed.
  EXPECT_FLOAT_EQ(Velocity(sled).z, 5.0f);
  // Once the queue is processed, the impulse (1, 0, 0) replaces (0, 0, 5) rather than summing to
  // (1, 0, 5); z dropping to 0 is what shows it.
  bus_.ProcessMessages(-1);
  EXPECT_FLOAT_EQ(Velocity(sled).x, 1.0f);
  EXPECT_FLOAT_EQ(Velocity(sled).y, 0.0f);
  EXPECT_FLOAT_EQ(Velocity(sled).z, 0.0f);
}

TEST_F(PhysicsRequestsTest, SettingTheHorizontalVelocityKeepsTheFall) {
  DataHandle<Database> crate = CreateObject({.name = "Crate", .position = {0, 50, 0, 0}});
  Frame();
  const float vy = Velocity(crate).y;
  // The crate must already be falling after one frame, so an XZ request that zeroed y would be
  // caught below.
  ASSERT_LT(vy, -0.9f);
  // msgSetBodyVelocityXZ carries only two numbers, x then z; the y read above must come back
  // unchanged.
  bus_.SendImmediate("msgSetBodyVelocityXZ", MakeAbstractPointer(crate), MakeAbstractPointer(3.0),
                     MakeAbstractPointer(4.0));
  EXPECT_FLOAT_EQ(Velocity(crate).x, 3.0f);
  EXPECT_FLOAT_EQ(Velocity(crate).y, vy);
  EXPECT_FLOAT_EQ(Velocity(crate).z, 4.0f);
}

TEST_F(PhysicsRequestsTest, AStaticBodyIgnoresVelocityRequests) {
  // isStatic 2 also makes a static body; the rule table gives "Wall" with 2 a mass of 0.
  DataHandle<Database> wall = CreateObject({.name = "Wall", .position = {0, 5, 0, 0}, .isStatic = 2});
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(wall), MakeAbstractPointer(1.0),
                     MakeAbstractPointer(1.0), MakeAbstractPointer(1.0));
  Frame();
  // Both the transform and the world's velocity are checked, so the request must neither move the
  // wall in the frame nor be stored in the body.
  EXPECT_DOUBLE_EQ(TransformValue(wall, "PositionX"), 0.0);
  EXPECT_FLOAT_EQ(Velocity(wall).x, 0.0f);
}

TEST_F(PhysicsRequestsTest, ATurnAboutTheVerticalAxisIsKeptInLaterFrames) {
  DataHandle<Database> player = CreateObject({.name = "Player0", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  // The arguments are the handle, an axis (here +Y) and an angle, in that order.
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(player), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(1.0), MakeAbstractPointer(0.0), MakeAbstractPointer(1.57));
  bus_.ProcessMessages(-1);
  // RotationY and the world's heading are both written as soon as the queue is processed, before
  // any frame has run.
  EXPECT_DOUBLE_EQ(TransformValue(player, "RotationY"), 1.57);
  EXPECT_NEAR(World().Heading(IdOf(player)), 1.57, 1e-5);
  Frames(3);
  EXPECT_NEAR(TransformValue(player, "RotationY"), 1.57, 1e-5);
  // The drawn rotation must agree with the heading: r[0].f[2] equals -sin(1.57), as for a turn of
  // 1.57 about Y.
  EXPECT_NEAR(RotationMatrix(player).r[0].f[2], -std::sin(1.57f), 1e-5);
}

TEST_F(PhysicsRequestsTest, AnotherAxisStillWritesTheAngleAsTheHeading) {
  DataHandle<Database> player = CreateObject({.name = "Player0", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  // The axis here is +X, yet the angle 0.7 is still what ends up in RotationY.
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(player), MakeAbstractPointer(1.0),
                   MakeAbstractPointer(0.0), MakeAbstractPointer(0.0), MakeAbstractPointer(0.7));
  Frame();
  // The sync rebuilt the orientation from "RotationY": now a turn of 0.7 about +Y.
  EXPECT_NEAR(TransformValue(player, "RotationY"), 0.7, 1e-5);
  // A quaternion for a pure turn about Y has zero x and z parts, so these checks show that the +X
  // axis left no trace after the frame.
  const Dynamics::Quat q = World().Orientation(IdOf(player));
  EXPECT_NEAR(q.x, 0.0f, 1e-6);
  EXPECT_NEAR(q.z, 0.0f, 1e-6);
}

TEST_F(PhysicsRequestsTest, AZeroAxisLeavesTheOrientationAloneAndStillWritesTheHeading) {
  DataHandle<Database> player =
      CreateObject({.name = "Player0", .position = {0, 5, 0, 0}, .rotationY = 0.3, .gravityFactor = 0.0});
  const Dynamics::Quat before = World().Orientation(IdOf(player));
  // Only the handle and three numbers are given, with no angle, so the count check drops the
  // message and the heading stays 0.3.
  bus_.SendImmediate("msgSetBodyRotation", MakeAbstractPointer(player), MakeAbstractPointer(0.0),
                     MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));  // wrong count: ignored
  EXPECT_DOUBLE_EQ(TransformValue(player, "RotationY"), 0.3);
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(player), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(0.0), MakeAbstractPointer(0.0), MakeAbstractPointer(2.0));
  bus_.ProcessMessages(-1);
  const Dynamics::Quat after = World().Orientation(IdOf(player));
  // Compared exactly: the zero-length axis leaves the world's orientation untouched, while the
  // angle still lands in RotationY.
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.w, before.w);
  EXPECT_DOUBLE_EQ(TransformValue(player, "RotationY"), 2.0);
  Frame();
  // A finite position after the step shows that the zero axis put no NaN into the body.
  EXPECT_TRUE(std::isfinite(BodyPosition(player).y));
  EXPECT_NEAR(TransformValue(player, "RotationY"), 2.0, 1e-5);
}

TEST_F(PhysicsRequestsTest, RemovingRotationalVelocityStopsThePotatosSpin) {
  DataHandle<Database> potato = CreateObject({.name = "Potato", .position = {0, 5, 0, 0}});
  // The potato is given a spin of 3 about Y so that its heading moves during the next frame.
  RecordOf(potato)->SetAngularVelocity(0.0, 3.0, 0.0, 1.0);
  Frame();
  const double heading = TransformValue(potato, "RotationY");
  EXPECT_GT(heading, 0.1);
  // A name that is not in the current level does nothing.
  bus_.SendImmediate("msgRemoveRotationalVelocity", MakeAbstractPointer(std::string("Nobody")));
  // The spin set to 3 is still above 2.5, so the unknown name touched no body.
  EXPECT_GT(World().AngularVelocity(IdOf(potato)).y, 2.5f);
  // Unlike the other requests, this one carries the object's name, looked up in the current level,
  // not a handle.
  bus_.SendImmediate("msgRemoveRotationalVelocity", MakeAbstractPointer(std::string("Potato")));
  EXPECT_EQ(World().AngularVelocity(IdOf(potato)).y, 0.0f);
  Frame();
  // With no spin left, one more frame must leave the heading where the first frame put it.
  EXPECT_NEAR(TransformValue(potato, "RotationY"), heading, 1e-6);
}

namespace {

// A malformed message and the message name its one printed line must carry.
struct MalformedCase {
  const char* message;
  // send gets the bus and the object's handle; the cases that need no handle ignore the second
  // argument.
  std::function<void(MessageHandler&, DataHandle<Database>)> send;
};

}  // namespace

TEST_F(PhysicsRequestsTest, MalformedMessagesAreIgnoredWithOneLineEach) {
  DataHandle<Database> sled = CreateObject({.name = "Sled", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  using H = DataHandle<Database>;
  // S and D wrap a text and a double, the only kinds of argument a script can put in a message.
  const auto S = [](const char* text) { return MakeAbstractPointer(std::string(text)); };
  const auto D = [](double value) { return MakeAbstractPointer(value); };
  // clang-format off
  const MalformedCase cases[] = {
      // What a script can send: names and numbers only, never a handle.
      {"msgSetBodyVelocity", [&](MessageHandler& b, H) { b.SendImmediate("msgSetBodyVelocity", S("Sled"), D(1), D(2), D(3)); }},
      {"msgSetBodyVelocity", [&](MessageHandler& b, H h) { b.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(h), D(1), D(2)); }},
      {"msgSetBodyVelocity", [&](MessageHandler& b, H h) { b.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(h), S("1"), D(0), D(0)); }},
      {"msgSetBodyVelocity", [&](MessageHandler& b, H) { b.SendImmediate("msgSetBodyVelocity"); }},
      {"msgSetBodyVelocityXZ", [&](MessageHandler& b, H) { b.SendImmediate("msgSetBodyVelocityXZ", D(1), D(2), D(3)); }},
      {"msgAddImpulse", [&](MessageHandler& b, H h) { b.SendImmediate("msgAddImpulse", MakeAbstractPointer(h), D(1), D(2), MakeAbstractPointer(7)); }},
      {"msgSetBodyRotation", [&](MessageHandler& b, H) { b.PostMessage("msgSetBodyRotation", D(0), D(1), D(0), D(1), D(2)); b.ProcessMessages(-1); }},
      {"msgObjectCreated", [&](MessageHandler& b, H) { b.SendImmediate("msgObjectCreated", S("Sled"), S("Sled"), S("Arena")); }},
      {"msgObjectDestroyed", [&](MessageHandler& b, H) { b.SendImmediate("msgObjectDestroyed", D(1), D(2)); }},
      {"msgObjectDestroyed", [&](MessageHandler& b, H) { b.SendImmediate("msgObjectDestroyed", S("Sled")); }},
      {"msgLoadLevel", [&](MessageHandler& b, H) { b.SendImmediate("msgLoadLevel", D(3)); }},
      {"msgLoadLevel", [&](MessageHandler& b, H) { b.SendImmediate("msgLoadLevel"); }},
      {"msgUnloadLevel", [&](MessageHandler& b, H) { b.SendImmediate("msgUnloadLevel", D(1)); }},
      {"msgRemoveRotationalVelocity", [&](MessageHandler& b, H) { b.SendImmediate("msgRemoveRotationalVelocity", D(0)); }},
  };
  // clang-format on
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.message);
    testing::internal::CaptureStdout();
    c.send(bus_, sled);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CountLines(out, "\n"), 1) << out;
    // rfind from position 0 only matches at the very start, so the line must begin with the
    // physics prefix, the message name and the expected argument list.
    EXPECT_EQ(out.rfind(std::string("Physics: \"") + c.message + "\" ignored: expects (", 0), 0u) << out;
    // ASSERT stops the loop if any case removed the sled's body, since the checks below and every
    // later case rely on it.
    ASSERT_EQ(PHYSICS->GetBodies().size(), 1u);
    EXPECT_EQ(Velocity(sled).x, 0.0f);
    EXPECT_DOUBLE_EQ(TransformValue(sled, "RotationY"), 0.0);
  }
  // Arguments past those a listener reads are not looked at.
  testing::internal::CaptureStdout();
  // msgUnloadLevel reads only the level name, so the extra string is not checked: Arena is
  // unloaded silently and its one body goes.
  bus_.SendImmediate("msgUnloadLevel", S("Arena"), S("extra"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
}

TEST_F(PhysicsRequestsTest, AnotherEngineValueWhereTheHandleBelongsIsIgnoredWithOneLine) {
  DataHandle<Database> sled = CreateObject({.name = "Sled", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  // Scripts cannot make engine values, but engine code can put the wrong one there: the object's
  // bare pointer, which a blind read would take for the handle, or a number of another type.
  Database* const bare = sled.pData_;
  const MalformedCase cases[] = {
      {"msgSetBodyVelocity",
       [&](MessageHandler& b, DataHandle<Database>) {
         // The bare Database pointer sits where the handle belongs, with correct numbers after it.
         b.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(bare), MakeAbstractPointer(1.0),
                         MakeAbstractPointer(0.0), MakeAbstractPointer(0.0));
       }},
      {"msgSetBodyVelocityXZ",
       [&](MessageHandler& b, DataHandle<Database>) {
         // 640u is an unsigned value in the handle's place, the number of another type.
         b.SendImmediate("msgSetBodyVelocityXZ", MakeAbstractPointer(640u), MakeAbstractPointer(1.0),
                         MakeAbstractPointer(0.0));
       }},
      {"msgAddImpulse",
       [&](MessageHandler& b, DataHandle<Database>) {
         // Posted and then processed, so the queued path must make the same type check as
         // SendImmediate.
         b.PostMessage("msgAddImpulse", MakeAbstractPointer(bare), MakeAbstractPointer(1.0), MakeAbstractPointer(0.0),
                       MakeAbstractPointer(0.0));
         b.ProcessMessages(-1);
       }},
      {"msgSetBodyRotation",
       [&](MessageHandler& b, DataHandle<Database>) {
         b.PostMessage("msgSetBodyRotation", MakeAbstractPointer(bare), MakeAbstractPointer(0.0),
                       MakeAbstractPointer(1.0), MakeAbstractPointer(0.0), MakeAbstractPointer(1.0));
         b.ProcessMessages(-1);
       }},
  };
  for (const MalformedCase& c : cases) {
    SCOPED_TRACE(c.message);
    testing::internal::CaptureStdout();
    c.send(bus_, sled);
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(CountLines(out, "\n"), 1) << out;
    EXPECT_EQ(
        out.rfind(std::string("Physics: \"") + c.message + "\" ignored: expects (DataHandle<Database>, number", 0), 0u)
        << out;
    // Both the bare pointer and the unsigned are reported as "engine value" in the received list,
    // after the expected types.
    EXPECT_NE(out.find("got (engine value, number"), std::string::npos) << out;
    EXPECT_EQ(Velocity(sled).x, 0.0f);
    EXPECT_DOUBLE_EQ(TransformValue(sled, "RotationY"), 0.0);
  }
}

TEST_F(PhysicsRequestsTest, QueuedRequestsForADestroyedObjectAreIgnored) {
  DataHandle<Database> doomed = CreateObject({.name = "Doomed", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  DataHandle<Database> other = CreateObject({.name = "Other", .position = {5, 5, 0, 0}, .gravityFactor = 0.0});
  bus_.PostMessage("msgAddImpulse", MakeAbstractPointer(doomed), MakeAbstractPointer(1.0), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(0.0));
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(doomed), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(1.0), MakeAbstractPointer(0.0), MakeAbstractPointer(1.0));
  // Both requests were queued while Doomed still existed and carry its handle.
  DestroyObject("Doomed");  // its database entry is freed here, before the requests arrive
  testing::internal::CaptureStdout();
  bus_.ProcessMessages(-1);
  std::fflush(stdout);
  // No line is printed: a request whose object is gone is not a malformed message, unlike the
  // cases above.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(PHYSICS->GetBodies().size(), 1u);
  EXPECT_EQ(Velocity(other).x, 0.0f);
  EXPECT_DOUBLE_EQ(TransformValue(other, "RotationY"), 0.0);
  Frame();
  // With gravity factor 0 and no request of its own, Other stays at x = 5 through the frame, so
  // the doomed impulse did not land on it.
  EXPECT_DOUBLE_EQ(TransformValue(other, "PositionX"), 5.0);
}

TEST_F(PhysicsRequestsTest, RequestsWithANullHandleDoNothing) {
  DataHandle<Database> sled = CreateObject({.name = "Sled", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  // What the scripting system forwards for an object that is not in the level.
  const DataHandle<Database> missing = GameObjects()->GetHandle<Database>("Nobody");
  bus_.SendImmediate("msgSetBodyVelocity", MakeAbstractPointer(missing), MakeAbstractPointer(1.0),
                     MakeAbstractPointer(1.0), MakeAbstractPointer(1.0));
  // The same null handle in msgObjectCreated must not add a body, so the count stays at the sled's
  // one.
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(missing), MakeAbstractPointer(std::string("Nobody")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(Velocity(sled).x, 0.0f);
  EXPECT_EQ(PHYSICS->GetBodies().size(), 1u);
}

TEST_F(PhysicsRequestsTest, AQueuedRequestNeverReachesAnObjectMadeInItsPlace) {
  DataHandle<Database> doomed = CreateObject({.name = "Doomed", .position = {0, 5, 0, 0}, .gravityFactor = 0.0});
  const Database* address = doomed.pData_;
  bus_.PostMessage("msgAddImpulse", MakeAbstractPointer(doomed), MakeAbstractPointer(7.0), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(0.0));
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(doomed), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(1.0), MakeAbstractPointer(0.0), MakeAbstractPointer(1.0));
  DestroyObject("Doomed");
  DataHandle<Database> newcomer = CreateObject({.name = "Newcomer", .position = {5, 5, 0, 0}, .gravityFactor = 0.0});
  ASSERT_EQ(newcomer.pData_, address) << "the pools hand the freed blocks out again at once";
  // The queued impulse of 7 and the turn carry the old object's handle; though the newcomer sits
  // at the same address, neither one reaches it.
  bus_.ProcessMessages(-1);
  EXPECT_EQ(Velocity(newcomer).x, 0.0f);
  EXPECT_DOUBLE_EQ(TransformValue(newcomer, "RotationY"), 0.0);

  // Requests made once the newcomer exists reach it, queued or sent at once.
  bus_.PostMessage("msgAddImpulse", MakeAbstractPointer(newcomer), MakeAbstractPointer(0.0), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(2.0));
  bus_.PostMessage("msgSetBodyRotation", MakeAbstractPointer(newcomer), MakeAbstractPointer(0.0),
                   MakeAbstractPointer(1.0), MakeAbstractPointer(0.0), MakeAbstractPointer(0.5));
  bus_.ProcessMessages(-1);
  // The impulse (0, 0, 2) sets the velocity rather than adding to it, so z is exactly 2.
  EXPECT_FLOAT_EQ(Velocity(newcomer).z, 2.0f);
  EXPECT_DOUBLE_EQ(TransformValue(newcomer, "RotationY"), 0.5);
  // The sent-at-once path also reaches the newcomer, after the queued one.
  bus_.SendImmediate("msgSetBodyVelocityXZ", MakeAbstractPointer(newcomer), MakeAbstractPointer(3.0),
                     MakeAbstractPointer(0.0));
  EXPECT_FLOAT_EQ(Velocity(newcomer).x, 3.0f);
}
