// A Lua error in "Start", "Update" or "End", or a missing function, ends the program with a
// message naming the function, the component and the error with a traceback, and the check's
// details name the function, the script file and whose script slot named it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "AI/Script/ScriptComponent.h"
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
    WriteScript("NoUpdate.lua", "function Start() end\nfunction End() end\n");
    WriteScript("StartFails.lua", "function Start() error('no start today') end\nfunction Update() end\n");
    WriteScript("Broken.lua", "function Start( end\n");
    WriteScript("Fine.lua", "function Start() end\nfunction Update() end\nfunction End() end\n");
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

// Each way a script ends the engine, from a level file, an object made from an archetype and a
// file changed on disk: the details name the function, the script file, Lua's message and the
// object (with its archetype) or level whose slot named the file.
TEST_F(ScriptErrorDeathTest, TheCheckNamesTheFunctionTheFileAndWhoseSlotNamedIt) {
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* details;  // a regular expression
  };
  const LevelSpec playerRuns = {{{"Player0", {{"Script", "Fine.lua"}}}}, {}};
  // clang-format off
  const Case cases[] = {
      {"a file that is not there",
       [this] { SwitchLevel("Arena", {{{"Player0", {{"Script", "Nope.lua"}}}}, {}}); },
       "function \"Start\" of script file \"Scripts\\\\Nope\\.lua\" failed: attempt to call a nil value; "
       "the file could not be read \\(named by the \"Script\" \"FileName\" of object \"Player0\" in level "
       "\"Arena\"\\)"},
      {"an empty file name in a level's own slot",
       [this] { SwitchLevel("Arena", {{}, {{"Script", ""}}}); },
       "function \"Start\" of script file \"Scripts\\\\\" failed: attempt to call a nil value; the file could "
       "not be read \\(named by the \"Script\" \"FileName\" of level \"Arena\"\\)"},
      {"a script without Update",
       [this] {
         SwitchLevel("Arena", {{}, {{"Script", "NoUpdate.lua"}}});
         Frame();
       },
       "function \"Update\" of script file \"Scripts\\\\NoUpdate\\.lua\" failed: attempt to call a nil value "
       "\\(named by the \"Script\" \"FileName\" of level \"Arena\"\\)"},
      {"a syntax error",
       [this] { SwitchLevel("Arena", {{{"Player0", {{"Script", "Broken.lua"}}}}, {}}); },
       "function \"Start\" of script file \"Scripts\\\\Broken\\.lua\" failed: attempt to call a nil value; "
       "the file did not run: Scripts\\\\Broken\\.lua:1: .* \\(named by the \"Script\" \"FileName\" of object "
       "\"Player0\" in level \"Arena\"\\)"},
      {"an error in Start of an object made from an archetype",
       [this] {
         SwitchLevel("Arena", {{}, {}});
         DataHandle<Database> made = Node("Levels.Arena.GameObjects")->Add<Database>("Made0");
         made->Add<std::string>("Ghost", "Archetype");
         made->Add<Database>("Script")->Add<std::string>("StartFails.lua", "FileName");
         bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(made), MakeAbstractPointer(std::string("Made0")),
                              MakeAbstractPointer(std::string("Arena")));
       },
       "function \"Start\" of script file \"Scripts\\\\StartFails\\.lua\" failed: "
       "Scripts\\\\StartFails\\.lua:1: no start today \\(named by the \"Script\" \"FileName\" of object \"Made0\" "
       "in level \"Arena\", made from archetype \"Ghost\"\\)"},
      {"an error in Start after the file changed",
       [this, &playerRuns] {
         SwitchLevel("Arena", playerRuns);
         ReloadScriptFile("Fine.lua", "function Start() error('after the edit') end\nfunction End() end\n");
       },
       "function \"Start\" of script file \"Scripts\\\\Fine\\.lua\" failed: Scripts\\\\Fine\\.lua:1: after the "
       "edit \\(named by the \"Script\" \"FileName\" of object \"Player0\" in level \"Arena\"\\)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EXIT(Printing(c.run), testing::ExitedWithCode(1),
                std::string("The expression true failed\\.\n(.*\n)*DETAILS: Lua Error! ") + c.details + "\n")
        << c.name;
  }
}

}  // namespace
