// RayCast and RayCastName from a script state, through the real physics system.
#include <gtest/gtest.h>

#include "AI/Script/LuaCall.h"
#include "AI/ScriptPhysicsFixture.h"

namespace {

class ScriptRayCastTest : public ScriptPhysicsTest {
 protected:
  void SetUp() override {
    ScriptPhysicsTest::SetUp();
    // A static wall whose near face lies on z = 10, 4 units wide and high around (0, 1).
    AddStaticBox("Wall", 0.0, 1.0, 10.5);
    state_ = OpenScriptState();
  }

  void AddStaticBox(const std::string& name, double x, double y, double z) {
    AddBox(name, x, y, z, Vector4(2.0f, 2.0f, 0.5f, 0), true);
  }

  // What `expression` gives in the test's state, as text ("" when the chunk failed).
  std::string Evaluate(const std::string& expression) {
    Trace().clear();
    std::string error;
    if (!RunLuaChunk(state_, "SendImmediate('Trace', tostring(" + expression + "))", "test", &error)) return error;
    return Trace().empty() ? "" : Trace().front();
  }

  lua_State* state_ = nullptr;
};

TEST_F(ScriptRayCastTest, DistanceAndNameOfTheFirstBodyHit) {
  struct Case {
    const char* arguments;
    const char* distance;  // rounded to three decimals
    const char* name;
  };
  const Case cases[] = {
      {"0, 1, 5, 0, 0, 1", "5.000", "Wall"},
      // The direction's length does not matter, only where it points.
      {"0, 1, 5, 0, 0, 0.001", "5.000", "Wall"},
      {"1.5, 2.5, -20, 0, 0, 3", "30.000", "Wall"},
      // Texts that read as numbers are numbers; anything else, or nothing, counts as 0.
      {"'0', '1', '5', 0, 0, '1'", "5.000", "Wall"},
      {"0, 1, {}, 0, 0, 1", "10.000", "Wall"},
      // Away from the wall, past the 200-unit reach, along no direction, or beside it.
      {"0, 1, 5, 0, 0, -1", "-1.000", "BODY_NOT_FOUND"},
      {"0, 1, -195, 0, 0, 1", "-1.000", "BODY_NOT_FOUND"},
      {"0, 1, 5, 0, 0, 0", "-1.000", "BODY_NOT_FOUND"},
      {"", "-1.000", "BODY_NOT_FOUND"},
      {"10, 1, 5, 0, 0, 1", "-1.000", "BODY_NOT_FOUND"},
      // Numbers that are not finite, or a direction too long to aim with.
      {"0/0, 1, 5, 0, 0, 1", "-1.000", "BODY_NOT_FOUND"},
      {"0, 1, 5, 0, 0, math.huge", "-1.000", "BODY_NOT_FOUND"},
      {"0, 1, -math.huge, 0, 0, 1", "-1.000", "BODY_NOT_FOUND"},
      {"0, 1, 5, 0, 0, 1e303", "-1.000", "BODY_NOT_FOUND"},
  };
  for (const Case& c : cases) {
    const std::string args = c.arguments;
    EXPECT_EQ(Evaluate("string.format('%.3f', RayCast(" + args + "))"), c.distance) << args;
    EXPECT_EQ(Evaluate("RayCastName(" + args + ")"), c.name) << args;
    EXPECT_EQ(Evaluate("select('#', RayCast(" + args + "))"), "1") << args;
  }
}

TEST_F(ScriptRayCastTest, TheClosestOfTwoBodiesIsNamed) {
  AddStaticBox("Crate", 0.0, 1.0, 7.5);
  EXPECT_EQ(Evaluate("string.format('%.3f', RayCast(0, 1, 5, 0, 0, 1))"), "2.000");
  EXPECT_EQ(Evaluate("RayCastName(0, 1, 5, 0, 0, 1)"), "Crate");
}

TEST_F(ScriptRayCastTest, ANameWithAZeroByteIsGivenWhole) {
  AddStaticBox(std::string("Cr\0ate", 6), 0.0, 1.0, 7.5);
  EXPECT_EQ(Evaluate("RayCastName(0, 1, 5, 0, 0, 1) == 'Cr\\0ate'"), "true");
}

}  // namespace
