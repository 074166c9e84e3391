// A Lua error in "Start", "Update" or "End", or a missing function, ends the program with a
// message naming the function, the component and the error with a traceback.
#include <gtest/gtest.h>
#include <unistd.h>

#include "AI/ScriptingFixture.h"

namespace {

class ScriptErrorDeathTest : public ScriptingTest {
 protected:
  void PrepareFolder() override {
    WriteScript("UpdateFails.lua",
                "function Start() end\nfunction End() end\n"
                "local function deeper() error('boom') end\n"
                "function Update() deeper() end\n");
    WriteScript("NoStart.lua", "function Update() end\nfunction End() end\n");
    WriteScript("StrictWithoutUpdate.lua",
                "function Start() end\nfunction End() end\n"
                "setmetatable(_G, {__index = function(_, name) error('undefined global ' .. name, 2) end})\n");
    WriteScript("EndFailsWithTable.lua",
                "function Start() end\nfunction Update() end\n"
                "function End() error({}) end\n");
    WriteScript("EndFailsWithObject.lua",
                "function Start() end\nfunction Update() end\n"
                "function End() error(setmetatable({}, {__tostring = function() return 'custom text' end})) end\n");
  }

  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the resource manager's watcher thread runs
    ScriptingTest::SetUp();
    StartScripting();
  }

  // Runs `action` with standard output joined to the error stream the matcher reads.
  template <class Action>
  static void Printing(Action action) {
    dup2(STDERR_FILENO, STDOUT_FILENO);
    action();
  }
};

TEST_F(ScriptErrorDeathTest, ErrorInUpdateNamesFunctionComponentErrorAndTraceback) {
  SwitchLevel("Arena", {{}, {{"Script", "UpdateFails.lua"}}});
  EXPECT_EXIT(Printing([&] { Frame(); }), testing::ExitedWithCode(1),
              "Error executing lua function \"Update\" : \\(Levels\\.Arena\\.Script\\)"
              "Scripts\\\\UpdateFails\\.lua:3: boom\n"
              "\\{stack traceback:.*in function 'deeper'.*\\}\n"
              ".*The expression true failed\\.");
}

TEST_F(ScriptErrorDeathTest, MissingStartIsFatalAndNamed) {
  // clang-format off
  EXPECT_EXIT(Printing([&] { SwitchLevel("Arena", {{{"Player0", {{"Script", "NoStart.lua"}}}}, {}}); }),
              testing::ExitedWithCode(1),
              "Error executing lua function \"Start\" : \\(Levels\\.Arena\\.GameObjects\\.Player0\\.Script\\)"
              "attempt to call a nil value\n\\{.*\\}\n.*The expression true failed");
  // clang-format on
}

// Under the strict-globals idiom the lookup of a missing function raises itself: the same
// message and check, not an unprotected error.
TEST_F(ScriptErrorDeathTest, MissingUpdateUnderStrictGlobalsTakesTheSameFatalPath) {
  SwitchLevel("Arena", {{}, {{"Script", "StrictWithoutUpdate.lua"}}});
  EXPECT_EXIT(Printing([&] { Frame(); }), testing::ExitedWithCode(1),
              "Error executing lua function \"Update\" : \\(Levels\\.Arena\\.Script\\)"
              "undefined global Update\n\\{stack traceback:.*\\}\n.*The expression true failed");
}

TEST_F(ScriptErrorDeathTest, ErrorObjectsThatAreNotStringsArePrintedSafely) {
  const std::pair<const char*, const char*> cases[] = {
      {"EndFailsWithTable.lua", "\\(error object is a table value\\)"},
      {"EndFailsWithObject.lua", "custom text"},
  };
  for (auto [file, text] : cases) {
    SwitchLevel("Arena", {{{"Player0", {{"Script", file}}}}, {}});
    EXPECT_EXIT(Printing([&] {
                  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Player0")),
                                     MakeAbstractPointer(std::string("Arena")));
                }),
                testing::ExitedWithCode(1),
                std::string("Error executing lua function \"End\" : "
                            "\\(Levels\\.Arena\\.GameObjects\\.Player0\\.Script\\)") +
                    text + "\n\\{")
        << file;
    *root_.GetHandle<std::string>("CurrentLevel") = "";
    Levels()->Remove("Arena");
  }
}

}  // namespace
