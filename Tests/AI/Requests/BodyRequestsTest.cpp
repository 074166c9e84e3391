// Scripts' body requests arriving at the real physics system, including a posted forward whose
// object is destroyed before it is delivered.
#include <gtest/gtest.h>

#include "AI/Script/LuaCall.h"
#include "AI/ScriptPhysicsFixture.h"
#include "Physics/Physics/Body.h"
#include "Physics/Physics/Physics.h"
#include "Platform/Dynamics/World.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class ScriptPhysicsRequestsTest : public ScriptPhysicsTest {
 protected:
  void SetUp() override {
    ScriptPhysicsTest::SetUp();
    runner_ = AddBox("Runner", 0.0, 5.0, 0.0, Vector4(0.5f, 0.5f, 0.5f, 0), false);
    state_ = OpenScriptState();
  }

  // Runs `code` in the test's state, then delivers the queue once.
  void Request(const std::string& code) {
    std::string error;
    EXPECT_TRUE(RunLuaChunk(state_, code, "test", &error)) << error;
    bus_.ProcessMessages(-1);
  }

  Dynamics::Vec3 Velocity() {
    GetPhysical::Body* record = PHYSICS->FindBody(runner_);
    EXPECT_NE(record, nullptr);
    return record != nullptr ? PHYSICS->GetWorld().GetWorld()->LinearVelocity(record->GetRigidBody())
                             : Dynamics::Vec3{};
  }

  Database* runner_ = nullptr;
  lua_State* state_ = nullptr;
};

TEST_F(ScriptPhysicsRequestsTest, VelocityRequestsSetTheBodysVelocity) {
  Request("Send('SCR:SetVelocityOnBody', 'Runner', 1, 0, 2)");
  EXPECT_EQ(Velocity().x, 1.0f);
  EXPECT_EQ(Velocity().y, 0.0f);
  EXPECT_EQ(Velocity().z, 2.0f);
  CaptureStdout();
  Request("Send('SCR:SetRelativeVelocityOnBody', 'Runner', 1.5, 0, -2)");
  EXPECT_EQ(GetCapturedStdout(), "AddImpulse: (1.5, 0, -2)\n");
  EXPECT_EQ(Velocity().x, 1.5f);
  EXPECT_EQ(Velocity().z, -2.0f);
  Request("Send('SCR:SetVelocityXZOnBody', 'Runner', -3, 4)");
  EXPECT_EQ(Velocity().x, -3.0f);
  EXPECT_EQ(Velocity().z, 4.0f);
  // A NaN never reaches the world.
  CaptureStdout();
  Request("Send('SCR:SetVelocityOnBody', 'Runner', 0/0, 0, 0)");
  GetCapturedStdout();
  EXPECT_EQ(Velocity().x, -3.0f);
}

TEST_F(ScriptPhysicsRequestsTest, APostedForwardForAnObjectDestroyedMeanwhileDoesNothing) {
  // The rotation request posts its forward with Runner's handle; the destroy request, queued
  // ahead of that forward, removes Runner first.
  Request("Send('SCR:RotateObjectAboutY', 'Runner', 1) Send('SCR:DestroyObject', 'Runner')");
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Runner"), nullptr);
  EXPECT_EQ(bus_.GetQueuedCount(), 0u);
  EXPECT_TRUE(PHYSICS->GetBodies().empty());
}

}  // namespace
