// Script components: slot names, owner ids, loading edge cases, closing with listeners, hot reload.
#include "AI/Script/ScriptComponent.h"

#include <gtest/gtest.h>
#include <lauxlib.h>

#include <cinttypes>
#include <cstdio>
#include <functional>

#include "AI/Script/ScriptSlotTable.h"
#include "AI/ScriptingFixture.h"

namespace {

using Events = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Index 0 carries no number, 1 to 80 append the index, and 81, one past the last, expects an empty
// name rather than a failure.
TEST(ScriptSlotTableTest, NamesScriptThenScript1ToScript80) {
  ScriptSlotTable::Init();
  // clang-format off
  const std::pair<unsigned, const char*> cases[] = {{0, "Script"}, {1, "Script1"}, {10, "Script10"},
                                                    {80, "Script80"}, {81, ""}};
  // clang-format on
  for (auto [index, name] : cases) EXPECT_EQ(ScriptSlotTable::Get(index), name) << index;
}

class ScriptComponentTest : public ScriptingTest {
 protected:
  // Each file sets up one case: its chunk, its functions or its listeners run at load time, so
  // what a test sees in Trace shows what ran and in which order.
  void PrepareFolder() override {
    WriteScript("Player.lua", TraceScript("Player"));
    WriteScript("Broken.lua", "function Start(\n");
    // The chunk traces whether `previous` was nil before setting it, so running it again in an old
    // state would print "fresh false" instead of "fresh true".
    WriteScript("AllBindings.lua",
                "SendImmediate('Trace', 'fresh ' .. tostring(previous == nil)) previous = true\n"
                "for _, name in ipairs({'SayHey', 'FindData', 'SetData', 'Send', 'SendImmediate', 'Listen',"
                " 'UnListen'}) do\n"
                "  SendImmediate('Trace', name .. ' ' .. type(_G[name]))\n"
                "end\n"
                "function Start() end\nfunction End() SendImmediate('Trace', 'End') end\n");
    // A 700-character line and Windows line ends; the chunk traces #s, so "700" shows the line was
    // read whole.
    WriteScript("LongLine.lua", "local s = '" + std::string(700, 'x') +
                                    "' SendImmediate('Trace', tostring(#s))\n"
                                    "function Start() end\r\nfunction End() end\r\n");
    // Listen runs in the chunk, before Start exists; OnPing joins whatever arguments reach Lua
    // with commas.
    WriteScript("Pinged.lua",
                "Listen('Ping', 'OnPing')\n"
                "function OnPing(...) local parts = {} for i, v in ipairs({...}) do parts[i] = tostring(v) end\n"
                "  SendImmediate('Trace', 'Ping ' .. table.concat(parts, ',')) end\n"
                "function Start() end\nfunction End() end\n");
    // Update destroys "Other" first and then its own object, and traces afterwards, so the trace
    // shows its call finishing after its own destruction.
    WriteScript("SelfDestroy.lua",
                "function Start() end\n"
                "function End() SendImmediate('Trace', 'SelfDestroy End') end\n"
                "function Update()\n"
                "  SendImmediate('msgObjectDestroyed', 'Other', 'Arena')\n"
                "  SendImmediate('msgObjectDestroyed', 'Self', 'Arena')\n"
                "  SendImmediate('Trace', 'SelfDestroy still running')\n"
                "end\n");
    // `loads` counts runs of the chunk in one state: a rerun in the same state sees 1, a fresh
    // state would see nil.
    WriteScript("Reload.lua", TraceScript("Reload") + "loads = (loads or 0) + 1\n");
    WriteScript("UnloadsItsLevel.lua",
                "function Start() end\nfunction Update() end\n"
                "function End() SendImmediate('Trace', 'End') SendImmediate('UnloadLevel', 'Arena') end\n");
    // The finalizer runs only when the state is closed or collected, and tries to deliver a
    // message at once from there.
    WriteScript("Finalizer.lua",
                "function Start() end\nfunction Update() end\nfunction End() end\n"
                "kept = setmetatable({}, {__gc = function() SendImmediate('SCR:DestroyObject', 'Thing') end})\n");
  }

  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
  }

  // Reads the lua_State stored under "LuaState" in the database at `path`.
  lua_State* StateAt(const std::string& path) { return *Node(path)->GetHandle<lua_State*>("LuaState"); }
};

TEST_F(ScriptComponentTest, OwnerIdsCarryTheWholeAddress) {
  lua_State* first = OpenScriptState();
  lua_State* second = OpenScriptState();
  std::string a;
  std::string b;
  ScriptOwnerId(first, a);
  ScriptOwnerId(second, b);
  // "0X" plus 16 hex digits is 18 characters; for address 0x1A2B the expected text is
  // "0X0000000000001A2B".
  char expected[32];
  std::snprintf(expected, sizeof expected, "0X%016" PRIX64,
                static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(first)));
  EXPECT_EQ(a, expected);
  EXPECT_EQ(a.size(), 18u);
  EXPECT_NE(a, b);
  CloseScriptState(first);
  CloseScriptState(second);
  EXPECT_EQ(OpenScriptStateCount(), 0u);
}

TEST_F(ScriptComponentTest, CollectedMemoryCountsLiveDataOfEveryOpenStateOnly) {
  // Baseline with no state open, so each later figure is compared with it.
  const std::size_t none = CollectScriptMemory();
  lua_State* state = OpenScriptState();
  const std::size_t fresh = CollectScriptMemory();
  EXPECT_GT(fresh, none);
  // A megabyte kept in a global counts; once dropped, the collection gives it back.
  ASSERT_EQ(luaL_dostring(state, "kept = string.rep('x', 1048576)"), 0);
  // The kept string alone is 1048576 bytes, so the total must rise by at least that much.
  EXPECT_GE(CollectScriptMemory(), fresh + 1048576);
  ASSERT_EQ(luaL_dostring(state, "kept = nil"), 0);
  // After the global is dropped, under 4096 bytes above the fresh state may remain.
  EXPECT_LT(CollectScriptMemory(), fresh + 4096);
  CloseScriptState(state);
  // Closing the state brings the count back exactly to the baseline.
  EXPECT_EQ(CollectScriptMemory(), none);
}

// Without a string "FileName" a component stays unloaded: the design's line, then the slot's own
// naming object, level and key; its "Start" prints as the design's does, and the next slot runs.
TEST_F(ScriptComponentTest, ComponentWithoutAStringFileNameStaysUnloadedWithItsLinesAndItsStartPrints) {
  BuildLevel("Arena", {});
  *root_.GetHandle<std::string>("CurrentLevel") = "Arena";
  // FileName absent or of each non-string kind.
  const std::pair<const char*, std::function<void(Database & component)>> cases[] = {
      {"missing", [](Database&) {}},
      {"a double", [](Database& component) { component.Add<double>(1.0, "FileName"); }},
      {"an int", [](Database& component) { component.Add<int>(1, "FileName"); }},
      {"a database", [](Database& component) { component.Add<Database>("FileName"); }},
  };
  // Each case gets its own object, Thing0 to Thing3, in the same level.
  int n = 0;
  for (const auto& [what, give] : cases) {
    SCOPED_TRACE(what);
    const std::string name = "Thing" + std::to_string(n++);
    DataHandle<Database> object = ResolveDataPath("Levels.Arena.GameObjects", nullptr)->Add<Database>(name);
    // The faulty "Script" slot sits beside a valid "Script1" slot, to show the later slot still
    // loads and starts.
    give(*object->Add<Database>("Script"));
    object->Add<Database>("Script1")->Add<std::string>(std::string("Player.lua"), "FileName");
    Trace().clear();
    CaptureStdout();
    bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(object), MakeAbstractPointer(name),
                       MakeAbstractPointer(std::string("Arena")));
    // Three lines in order: the generic one, the line naming object, level and slot, and the one
    // printed when Start finds no state.
    EXPECT_EQ(GetCapturedStdout(), "No FileName for script file\nScripting: object \"" + name +
                                       "\" in level \"Arena\": its \"Script\" has no string \"FileName\"; not run\n"
                                       "Invalid script database, couldn't find lua state\n");
    EXPECT_FALSE(HasState("Levels.Arena.GameObjects." + name + ".Script"));
    // Only Script1 ran: its chunk, then its Start, each tagged with the object's name.
    EXPECT_EQ(Trace(), (Events{"Player@" + name + " chunk", "Player@" + name + " Start"}));
  }
}

TEST_F(ScriptComponentTest, LoadingALoadedComponentEndsItAndGivesAFreshStateWithEveryFunction) {
  SwitchLevel("Arena", {{{"Thing", {{"Script", "AllBindings.lua"}}}}, {}});
  Trace().clear();
  CaptureStdout();
  LoadScript(ResolveDataPath("Levels.Arena.GameObjects.Thing.Script", nullptr));
  // Searched, not compared, since loading may print more than this line.
  EXPECT_NE(GetCapturedStdout().find("Lua state already exists\n"), std::string::npos);
  // clang-format off
  EXPECT_EQ(Trace(), (Events{"End", "fresh true", "SayHey function", "FindData function", "SetData function", "Send function",
                             "SendImmediate function", "Listen function", "UnListen function"}));
  // clang-format on
  EXPECT_EQ(OpenScriptStateCount(), 1u);
}

// A script may announce a level's completion by name, which loads the level's scripts again; an
// "End" that takes its own component away leaves nothing to load.
TEST_F(ScriptComponentTest, LoadingAgainAComponentThatItsEndRemovedStopsThere) {
  SwitchLevel("Arena", {{}, {{"Script", "UnloadsItsLevel.lua"}}});
  Trace().clear();
  CaptureStdout();
  // This message loads the level's scripts again; the old component's End runs first and unloads
  // the level, removing the component.
  bus_.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(GetCapturedStdout(),
            "Scripting: Script component \"Levels.Arena.Script\" was taken away by its \"End\"; not loaded again\n");
  EXPECT_EQ(Trace(), Events{"End"});
  // Nothing is loaded: the component node is gone and no state is left open.
  EXPECT_EQ(Node("Levels.Arena.Script"), nullptr);
  EXPECT_EQ(OpenScriptStateCount(), 0u);
}

TEST_F(ScriptComponentTest, SyntaxErrorInAFileIsPrintedAndNotFatal) {
  BuildLevel("Arena", {{}, {{"Script", "Broken.lua"}}});
  CaptureStdout();
  LoadScript(ResolveDataPath("Levels.Arena.Script", nullptr));
  const std::string printed = GetCapturedStdout();
  EXPECT_NE(printed.find("\nLUA ERR:: Scripts\\Broken.lua:2:"), std::string::npos) << printed;
  // The state is still made and the component stays listed in the level's Scripts list under its
  // full path.
  EXPECT_TRUE(HasState("Levels.Arena.Script"));
  EXPECT_EQ(Node("Levels.Arena.ComponentLists.Scripts")->GetType("Levels.Arena.Script"), META_OTHER);
}

TEST_F(ScriptComponentTest, LongLinesAndWindowsLineEndsReadWhole) {
  SwitchLevel("Arena", {{}, {{"Script", "LongLine.lua"}}});
  // The chunk's trace arrives before the level switch's own marker.
  EXPECT_EQ(Trace(), (Events{"700", "<LevelSwitched>"}));
}

TEST_F(ScriptComponentTest, LuaListenersGetNumbersAndStringsAndGoAwayWithTheirState) {
  SwitchLevel("Arena", {{{"Thing", {{"Script", "Pinged.lua"}}}}, {}});
  EXPECT_EQ(bus_.GetListenerCount("Ping"), 1u);
  Trace().clear();
  CaptureStdout();
  // A double, an int and a string: the int is refused with one printed line, and the listener gets
  // only "2" and "go".
  bus_.SendImmediate("Ping", MakeAbstractPointer(2.0), MakeAbstractPointer(7), MakeAbstractPointer(std::string("go")));
  EXPECT_EQ(GetCapturedStdout(), "Attempt to pass wrong type of value to lua via message\n");
  EXPECT_EQ(Trace(), (Events{"Ping 2,go"}));

  // Destroying the object closes its state, and its listener goes with it.
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Thing")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(bus_.GetListenerCount("Ping"), 0u);
  Trace().clear();
  bus_.SendImmediate("Ping", MakeAbstractPointer(1.0));
  EXPECT_TRUE(Trace().empty());
}

TEST_F(ScriptComponentTest, ScriptDestroyingItsOwnObjectIsClosedWhenItsCallReturns) {
  // Self's Update destroys Other and then itself in the same frame.
  SwitchLevel("Arena", {{{"Self", {{"Script", "SelfDestroy.lua"}}}, {"Other", {{"Script", "Player.lua"}}}}, {}});
  EXPECT_EQ(OpenScriptStateCount(), 2u);
  Trace().clear();
  Frame();
  // "Other" was closed during the pass and gets no "Update"; "Self" finishes its call first.
  EXPECT_EQ(Trace(), (Events{"Player@Other End", "SelfDestroy End", "SelfDestroy still running"}));
  EXPECT_EQ(OpenScriptStateCount(), 0u);
  // Self's component is removed once its Update has returned.
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Self.Script"), nullptr);
  Trace().clear();
  // A later frame runs no script at all.
  Frame();
  EXPECT_TRUE(Trace().empty());
}

// Closing a state runs its finalizers, inside the engine's own closing of a component: they may
// queue messages but not deliver one at once, which could take the component away under it.
TEST_F(ScriptComponentTest, FinalizersRunByClosingAStateCannotSendAtOnce) {
  SwitchLevel("Arena", {{{"Thing", {{"Script", "Finalizer.lua"}}}}, {}});
  CaptureStdout();
  // Destroying the object closes its state, which runs the __gc finalizer.
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Thing")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(GetCapturedStdout(), "SendImmediate: \"SCR:DestroyObject\" refused, the script is being closed\n");
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Thing.Script"), nullptr);
  EXPECT_EQ(OpenScriptStateCount(), 0u);
}

TEST_F(ScriptComponentTest, AFailingFinalizerInACollectionIsPrintedNotFatal) {
  lua_State* state = OpenScriptState();
  // The table is unreferenced at once, so the next collection finalizes it.
  ASSERT_EQ(luaL_dostring(state, "setmetatable({}, {__gc = function() error('finalizer fails', 0) end})"), 0);
  CaptureStdout();
  CollectScriptMemory();
  EXPECT_EQ(GetCapturedStdout(),
            "Lua: a finalizer failed in a collection: error in __gc metamethod (finalizer fails)\n");
  CloseScriptState(state);
}

TEST_F(ScriptComponentTest, ChangedFileRerunsOnceInEachComponentInItsOwnState) {
  // Only the current level's X and Y show up in the trace below; A is never expected there.
  SwitchLevel("One", {{{"A", {{"Script", "Reload.lua"}}}}, {}});
  SwitchLevel("Two", {{{"X", {{"Script", "Reload.lua"}}}, {"Y", {{"Script", "Reload.lua"}}}}, {}});
  Trace().clear();
  // The file changes on disk and the watcher reports it later, so the test waits through frames.
  WriteScript("Reload.lua",
              "SendImmediate('Trace', 'v2 chunk, loads was ' .. tostring(loads))\n"
              "function Start() SendImmediate('Trace', 'v2 Start') end\n"
              "function Update() end\nfunction End() end\n");
  // Frames without their "Update" lines: only the reload is of interest here.
  auto frame = [&] {
    Frame();
    std::erase_if(Trace(), [](const std::string& line) { return line.ends_with(" Update"); });
  };
  // Six lines means End, chunk and Start have arrived for both components.
  ASSERT_TRUE(WaitFor([&] {
    frame();
    return Trace().size() >= 6;
  }));
  // Each component: the old "End", the new text in the same state (its globals kept), "Start".
  const Events once = {"Reload@X End", "v2 chunk, loads was 1", "v2 Start",
                       "Reload@Y End", "v2 chunk, loads was 1", "v2 Start"};
  EXPECT_EQ(Trace(), once);
  EXPECT_FALSE(resources_->IsChangePending("Scripts\\Reload.lua"));
  // Another frame adds nothing: each component reran the file once.
  frame();
  EXPECT_EQ(Trace(), once);
}

TEST_F(ScriptComponentTest, ReloadNamesOtherThanLuaFilesDoNothing) {
  SwitchLevel("Arena", {{{"X", {{"Script", "Reload.lua"}}}}, {}});
  Trace().clear();
  // Wrong case, an extra suffix, another folder, no folder: none matches the loaded file's name
  // exactly.
  for (const char* name : {"Scripts\\Reload.LUA", "Scripts\\Reload.lua.bak", "shaders\\Sprite.fx", "Reload"}) {
    bus_.SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string(name)));
  }
  EXPECT_TRUE(Trace().empty());
  // Only the exact name gives End, then the chunk, then Start.
  bus_.SendImmediate("ResourceReloaded", MakeAbstractPointer(std::string("Scripts\\Reload.lua")));
  EXPECT_EQ(Trace(), (Events{"Reload@X End", "Reload@X chunk", "Reload@X Start"}));
}

TEST_F(ScriptComponentTest, ReloadedTextWithAnErrorGetsNoStartButKeepsUpdating) {
  SwitchLevel("Arena", {{{"X", {{"Script", "Reload.lua"}}}}, {}});
  Trace().clear();
  CaptureStdout();
  // The new text raises before defining anything, so the state's old functions remain.
  ReloadScriptFile("Reload.lua", "error('bad text')");
  EXPECT_NE(GetCapturedStdout().find("\nLUA ERR:: Scripts\\Reload.lua:1: bad text\n"), std::string::npos);
  Frame();
  // No Start after the failed chunk, yet the old Update still runs in the same state.
  EXPECT_EQ(Trace(), (Events{"Reload@X End", "Reload@X Update"}));
}

}  // namespace
