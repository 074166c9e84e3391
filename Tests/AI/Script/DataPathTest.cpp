// Dotted database paths: segment rules, the two indirections, non-database steps, splitting.
#include "AI/Script/DataPath.h"

#include <gtest/gtest.h>

#include "AI/Script/ScriptComponent.h"
#include "AI/ScriptingFixture.h"

namespace {

// Player0 and the level itself each get a loaded script, giving two Lua states from which
// *CurrentObject can be resolved.
class DataPathTest : public ScriptingTest {
 protected:
  void PrepareFolder() override { WriteScript("Empty.lua", "function Start() end\nfunction End() end\n"); }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
    BuildLevel("Arena", {{{"Player0", {{"Script", "Empty.lua"}}}}, {{"Script", "Empty.lua"}}});
    *root_.GetHandle<std::string>("CurrentLevel") = "Arena";
    // Menus gives a root node to start a path from, which shows that *CurrentLevel begins again at
    // the level, whatever came before it.
    root_.Add<Database>("Menus");
    // PositionX is a double, so a path that steps through it crosses a value that is not a
    // database.
    Node("Levels.Arena.GameObjects.Player0")->Add<Database>("Transform")->Add<double>(4.5, "PositionX");
    LoadScript(ResolveDataPath("Levels.Arena.GameObjects.Player0.Script", nullptr));
    LoadScript(ResolveDataPath("Levels.Arena.Script", nullptr));
    objectState_ = StateAt("Levels.Arena.GameObjects.Player0.Script");
    levelState_ = StateAt("Levels.Arena.Script");
  }

  // The loaded script's state is read from the LuaState value under its Script node.
  static lua_State* StateAt(const std::string& path) { return *Node(path)->GetHandle<lua_State*>("LuaState"); }

  lua_State* objectState_ = nullptr;
  lua_State* levelState_ = nullptr;
};

TEST_F(DataPathTest, ResolvesEachPathToTheNodeItNames) {
  struct Case {
    std::string path;
    const char* expected;  // exact path of the node, or null for a null handle
    int state;             // 0 none, 1 the object's script, 2 the level's script
  };
  // A blank or '-' at the start of a segment is skipped while a trailing blank is not. An empty
  // segment or path fails, an unknown '*' step is passed over, and *CurrentObject needs a state:
  // the object for the object's script, the level for the level's.
  const Case cases[] = {
      {"Levels.Arena.GameObjects.Player0", "Levels.Arena.GameObjects.Player0", 0},
      {"Levels.Arena.GameObjects.Nobody", nullptr, 0},
      {"Levels.Nowhere.GameObjects.Player0", nullptr, 0},
      {"Levels.Nowhere.GameObjects.Player0.Transform", nullptr, 0},
      {"*CurrentLevel", "Levels.Arena", 0},
      {"*CurrentLevel.GameObjects", "Levels.Arena.GameObjects", 0},
      {"Menus.*CurrentLevel.GameObjects", "Levels.Arena.GameObjects", 0},
      {"*CurrentLevel.*Elsewhere.GameObjects", "Levels.Arena.GameObjects", 0},
      {"*Elsewhere.GameObjects", nullptr, 0},
      {"Levels. Arena.GameObjects", "Levels.Arena.GameObjects", 0},
      {"Levels.Arena .GameObjects", nullptr, 0},
      {"Levels.Arena.GameObjects.-Player0", "Levels.Arena.GameObjects.Player0", 0},
      {"Levels.Arena.GameObjects.\x80/Player0", "Levels.Arena.GameObjects.Player0", 0},
      {"Levels..Arena", nullptr, 0},
      {"", nullptr, 0},
      {" -/", nullptr, 0},
      // A step through a value that is not a database names nothing.
      {"Levels.Arena.GameObjects.Player0.Transform.PositionX", nullptr, 0},
      {"GlobalVariables.AutoPlay.Deeper", nullptr, 0},
      {"*CurrentObject", nullptr, 0},
      {"*CurrentObject", "Levels.Arena.GameObjects.Player0", 1},
      {"*CurrentObject.Transform", "Levels.Arena.GameObjects.Player0.Transform", 1},
      {"*CurrentObject", "Levels.Arena", 2},
      {"*CurrentObject.GameObjects.Player0", "Levels.Arena.GameObjects.Player0", 2},
  };
  lua_State* const states[] = {nullptr, objectState_, levelState_};
  for (const Case& c : cases) {
    Database* expected = nullptr;
    // The expected node is found by walking GetHandle one segment at a time, so the check does not
    // depend on ResolveDataPath.
    if (c.expected != nullptr) {
      expected = &root_;
      std::string rest = c.expected;
      while (!rest.empty()) {
        const std::size_t dot = rest.find('.');
        expected = expected->GetHandle<Database>(rest.substr(0, dot)).pData_;
        rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
      }
      // A null here would mean the case named a node the fixture never built, not that resolution
      // failed.
      ASSERT_NE(expected, nullptr) << c.expected;
    }
    DataHandle<Database> found = ResolveDataPath(c.path, states[c.state]);
    EXPECT_EQ(found.pData_, expected) << '"' << c.path << "\" from state " << c.state;
  }
}

// The part after the last dot becomes the key, taken exactly as written, and the rest is resolved
// as the parent.
TEST_F(DataPathTest, SplitsAtTheLastDot) {
  struct Case {
    std::string path;
    Database* parent;
    std::string key;
  };
  Database* globals = Globals().pData_;
  const Case cases[] = {
      {"GlobalVariables.AutoPlay", globals, "AutoPlay"},
      {"AutoPlay", nullptr, "AutoPlay"},
      {"", nullptr, ""},
      {"GlobalVariables.", globals, ""},
      {"GlobalVariables. -Key", globals, " -Key"},
      {"Missing.AutoPlay", nullptr, "AutoPlay"},
  };
  for (const Case& c : cases) {
    // Every case overwrites "unchanged", even when the parent is null.
    std::string key = "unchanged";
    DataHandle<Database> parent = SplitDataPath(c.path, key, nullptr);
    EXPECT_EQ(parent.pData_, c.parent) << c.path;
    EXPECT_EQ(key, c.key) << c.path;
  }
}

TEST_F(DataPathTest, ScriptPathNamesTheListedComponentOfTheCurrentLevel) {
  std::string path = "unchanged";
  GetScriptPath(objectState_, path);
  EXPECT_EQ(path, "Levels.Arena.GameObjects.Player0.Script");
  GetScriptPath(levelState_, path);
  EXPECT_EQ(path, "Levels.Arena.Script");
  // A null state gives an empty path.
  GetScriptPath(nullptr, path);
  EXPECT_EQ(path, "");
  // Without a script list in the current level the output is left alone.
  *root_.GetHandle<std::string>("CurrentLevel") = "Nowhere";
  path = "unchanged";
  GetScriptPath(objectState_, path);
  EXPECT_EQ(path, "unchanged");
}

}  // namespace
