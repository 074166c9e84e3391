// Script lifecycle driven by the level manager's announcements: load, Start, Update, End, close.
#include <gtest/gtest.h>

#include <functional>

#include "AI/Script/ScriptStates.h"
#include "AI/ScriptingFixture.h"

namespace {

using Events = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class ScriptLifecycleTest : public ScriptingTest {
 protected:
  void PrepareFolder() override {
    WriteScript("Splash.lua", TraceScript("Splash"));
    WriteScript("Loading.lua", TraceScript("Loading"));
    WriteScript("Arena.lua", TraceScript("Arena"));
    WriteScript("Player.lua", TraceScript("Player"));
    WriteScript("Helper.lua", TraceScript("Helper"));
    WriteScript("Never.lua", TraceScript("Never"));
    WriteScript("Unreachable.lua",
                "SendImmediate('Trace', 'chunk')\n"
                "function OnPing() SendImmediate('Trace', 'Ping') end\nListen('Ping', 'OnPing')\n"
                "function Start() SendImmediate('Trace', 'Start') end\n"
                "function Update() SendImmediate('Trace', 'Update') end\n"
                "function End() SendImmediate('Trace', 'End') end\n");
    WriteScript("EndsItself.lua",
                "local me = FindData('*CurrentObject.*Name')\n"
                "function Start() end\nfunction Update() end\n"
                "function End() SendImmediate('Trace', me .. ' End') SendImmediate('SCR:DestroyObject', me) end\n");
    WriteScript("EndsEarly.lua",
                "function Start() end\nfunction Update() end\n"
                "function End() SendImmediate('Trace', 'Late End')\n"
                "  SendImmediate('msgObjectDestroyed', 'Early', 'Arena') end\n");
  }
  void SetUp() override {
    ScriptingTest::SetUp();
    StartScripting();
  }

  const LevelSpec splash_{{}, {{"Script", "Splash.lua"}}};
  const LevelSpec loading_{{}, {{"Script", "Loading.lua"}}};
  // Player0's slots skip Script2, so Script3 is never reached.
  const LevelSpec arena_{{{"Player0", {{"Script", "Player.lua"}, {"Script1", "Helper.lua"}, {"Script3", "Never.lua"}}}},
                         {{"Script", "Arena.lua"}}};
};

TEST_F(ScriptLifecycleTest, SplashLoadingAndLevelRunInOrderWithoutEndAtShutDown) {
  SwitchLevel("SplashScreens", splash_);
  Frame();
  RequestLevel("Arena", arena_, loading_);
  Frame();
  ASSERT_EQ(OpenScriptStateCount(), 3u);
  CaptureStdout();
  ai_.Exit();
  const unsigned statesLeft = OpenScriptStateCount();
  EXPECT_EQ(GetCapturedStdout(), "ExitAI\n");
  // The system's shut-down closes the states its listeners can no longer reach, printing only its
  // phase line; the fixture's own close at tear-down would hide a state left open here.
  EXPECT_EQ(statesLeft, 0u) << "states left open after the scripting system's Exit";
  bus_.SendImmediate("UnloadAllLevels");

  // clang-format off
  const Events expected = {
      "Splash@SplashScreens chunk", "<LevelSwitched>", "Splash@SplashScreens Start",
      "Splash@SplashScreens Update",
      // first half of the request: to the loading screen
      "Loading@LoadingScreen chunk", "<LevelSwitched>", "Splash@SplashScreens End", "Loading@LoadingScreen Start",
      "Loading@LoadingScreen Update",
      // second half: the level's objects start as announced, the level's own scripts load at completion
      "Player@Player0 chunk", "Player@Player0 Start", "Helper@Player0 chunk", "Helper@Player0 Start",
      "Arena@Arena chunk", "<LevelSwitched>", "Loading@LoadingScreen End",
      "Player@Player0 Start", "Helper@Player0 Start", "Arena@Arena Start",
      "Player@Player0 Update", "Helper@Player0 Update", "Arena@Arena Update",
  };
  // clang-format on
  EXPECT_EQ(Trace(), expected);
}

TEST_F(ScriptLifecycleTest, OnlyContiguousSlotsLoadAndOldLevelsLeaveNoOpenState) {
  SwitchLevel("SplashScreens", splash_);
  RequestLevel("Arena", arena_, loading_);

  EXPECT_TRUE(HasState("Levels.Arena.GameObjects.Player0.Script"));
  EXPECT_TRUE(HasState("Levels.Arena.GameObjects.Player0.Script1"));
  EXPECT_FALSE(HasState("Levels.Arena.GameObjects.Player0.Script3"));
  Database::EntryList listed;
  Node("Levels.Arena.ComponentLists.Scripts")->GetEntries(listed);
  std::vector<std::string> names;
  for (const auto& entry : listed) names.push_back(entry.first);
  EXPECT_EQ(names, (Events{"Levels.Arena.GameObjects.Player0.Script", "Levels.Arena.GameObjects.Player0.Script1",
                           "Levels.Arena.Script"}));
  // Only the three states of the current level are open: the splash and loading screens closed theirs.
  EXPECT_EQ(OpenScriptStateCount(), 3u);
  EXPECT_EQ(Node("Levels.SplashScreens"), nullptr);
  EXPECT_EQ(Node("Levels.LoadingScreen"), nullptr);
}

TEST_F(ScriptLifecycleTest, InactivePlayerIsStartedEndedClosedAndRemovedBeforeTheSwitch) {
  *Globals()->GetHandle<double>("ActivePlayer2") = 0.0;
  const LevelSpec level{{{"Player1", {{"Script", "Player.lua"}}}, {"Player2", {{"Script", "Player.lua"}}}}, {}};
  SwitchLevel("Arena", level);

  // clang-format off
  const Events expected = {
      "Player@Player1 chunk", "Player@Player1 Start", "Player@Player2 chunk", "Player@Player2 Start",
      "Player@Player2 End", "<LevelSwitched>", "Player@Player1 Start",
  };
  // clang-format on
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Player2"), nullptr);
  EXPECT_EQ(Node("Levels.Arena.ComponentLists.Scripts")->GetType("Levels.Arena.GameObjects.Player2.Script"),
            META_MISSING);
  EXPECT_EQ(OpenScriptStateCount(), 1u);
}

TEST_F(ScriptLifecycleTest, ScriptsKeepReceivingUpdateWhilePausedAndOnlyInTheCurrentLevel) {
  SwitchLevel("Arena", arena_);
  // A level that is loaded but not current never receives "Update".
  BuildLevel("Elsewhere", splash_);
  bus_.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Elsewhere")));
  *root_.GetHandle<bool>("isGamePaused") = true;
  Trace().clear();
  Frame();
  EXPECT_EQ(Trace(), (Events{"Player@Player0 Update", "Helper@Player0 Update", "Arena@Arena Update"}));
}

TEST_F(ScriptLifecycleTest, DestroyedObjectEndsLeavesTheListAndCloses) {
  SwitchLevel("Arena", arena_);
  Trace().clear();
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Player0")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(Trace(), (Events{"Player@Player0 End", "Helper@Player0 End"}));
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Player0.Script"), nullptr);
  EXPECT_EQ(Node("Levels.Arena.ComponentLists.Scripts")->GetType("Levels.Arena.GameObjects.Player0.Script"),
            META_MISSING);
  EXPECT_EQ(OpenScriptStateCount(), 1u);  // the level's own script
  // An object the level does not hold is ignored.
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Nobody")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(OpenScriptStateCount(), 1u);
}

TEST_F(ScriptLifecycleTest, ObjectCreatedDuringPlayStartsOnce) {
  SwitchLevel("Arena", arena_);
  Trace().clear();
  DataHandle<Database> objects = Levels()->GetHandle<Database>("Arena")->GetHandle<Database>("GameObjects");
  DataHandle<Database> spawned = objects->Add<Database>("Spawned");
  spawned->Add<Database>("Script")->Add<std::string>(std::string("Player.lua"), "FileName");
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(spawned), MakeAbstractPointer(std::string("Spawned")),
                     MakeAbstractPointer(std::string("Arena")));
  Frame();
  EXPECT_EQ(Trace(), (Events{"Player@Spawned chunk", "Player@Spawned Start", "Player@Player0 Update",
                             "Helper@Player0 Update", "Arena@Arena Update", "Player@Spawned Update"}));
}

TEST_F(ScriptLifecycleTest, AnObjectAnnouncedWithAnotherEngineValueIsIgnoredWithOneLine) {
  SwitchLevel("Arena", arena_);
  Trace().clear();
  DataHandle<Database> objects = Levels()->GetHandle<Database>("Arena")->GetHandle<Database>("GameObjects");
  DataHandle<Database> spawned = objects->Add<Database>("Spawned");
  spawned->Add<Database>("Script")->Add<std::string>(std::string("Player.lua"), "FileName");
  // The object's bare pointer where its handle belongs: read as the handle, it would start the object.
  CaptureStdout();
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(spawned.pData_),
                     MakeAbstractPointer(std::string("Spawned")), MakeAbstractPointer(std::string("Arena")));
  EXPECT_EQ(GetCapturedStdout(),
            "Scripting: \"msgObjectCreated\" ignored: expects (DataHandle<Database>, string, "
            "string), got (engine value, string, string)\n");
  Frame();
  EXPECT_EQ(Trace(), (Events{"Player@Player0 Update", "Helper@Player0 Update", "Arena@Arena Update"}));
}

TEST_F(ScriptLifecycleTest, UnloadAllLevelsEndsAndClosesWhileListening) {
  SwitchLevel("Arena", arena_);
  Trace().clear();
  bus_.SendImmediate("UnloadAllLevels");
  EXPECT_EQ(Trace(), (Events{"Player@Player0 End", "Helper@Player0 End", "Arena@Arena End"}));
  EXPECT_EQ(OpenScriptStateCount(), 0u);
}

TEST_F(ScriptLifecycleTest, SwitchToTheCurrentLevelEndsClosesReloadsAndStartsAgain) {
  SwitchLevel("Arena", {{}, {{"Script", "Arena.lua"}}});
  Trace().clear();
  // The level manager's pair around a fresh read of the level that is already current.
  Trace().push_back("<LevelSwitched>");
  bus_.SendImmediate("LevelSwitched", MakeAbstractPointer(std::string("Arena")), MakeAbstractPointer(std::string()));
  bus_.SendImmediate("UnloadLevel", MakeAbstractPointer(std::string("Arena")));
  Levels()->Remove("Arena");
  EXPECT_EQ(OpenScriptStateCount(), 0u);
  *root_.GetHandle<std::string>("CurrentLevel") = "";
  SwitchLevel("Arena", {{}, {{"Script", "Arena.lua"}}});
  EXPECT_EQ(Trace(), (Events{"<LevelSwitched>", "Arena@Arena End", "Arena@Arena chunk", "<LevelSwitched>",
                             "Arena@Arena Start"}));
}

// Level and menu files may name objects so that no dotted path reaches them (a "." inside the
// name, a leading blank): their scripts still start, update, end and close with their level.
TEST_F(ScriptLifecycleTest, ObjectsNoDottedPathReachesRunAndCloseLikeAnyOther) {
  SwitchLevel("Arena",
              {{{"Odd.Name", {{"Script", "Unreachable.lua"}}}, {" Lead", {{"Script", "Unreachable.lua"}}}}, {}});
  Frame();
  EXPECT_EQ(Trace(),
            (Events{"chunk", "Start", "chunk", "Start", "<LevelSwitched>", "Start", "Start", "Update", "Update"}));
  Trace().clear();
  SwitchLevel("Elsewhere", splash_);
  bus_.SendImmediate("Ping");
  EXPECT_EQ(Trace(), (Events{"Splash@Elsewhere chunk", "<LevelSwitched>", "End", "End", "Splash@Elsewhere Start"}));
  EXPECT_EQ(OpenScriptStateCount(), 1u) << "only the new level's script";
  EXPECT_EQ(bus_.GetListenerCount("Ping"), 0u);
}

// However an object's "End" comes, it runs once, also when it destroys its own object.
TEST_F(ScriptLifecycleTest, AnEndThatDestroysItsOwnObjectRunsOnce) {
  const std::pair<const char*, std::function<void(MessageHandler&)>> cases[] = {
      {"msgObjectDestroyed",
       [](MessageHandler& bus) {
         bus.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Bomb")),
                           MakeAbstractPointer(std::string("Arena")));
       }},
      {"SCR:DestroyObject",
       [](MessageHandler& bus) { bus.SendImmediate("SCR:DestroyObject", MakeAbstractPointer(std::string("Bomb"))); }},
      {"UnloadAllLevels", [](MessageHandler& bus) { bus.SendImmediate("UnloadAllLevels"); }},
  };
  for (const auto& [how, destroy] : cases) {
    SwitchLevel("Arena", {{{"Bomb", {{"Script", "EndsItself.lua"}}}}, {}});
    Trace().clear();
    CaptureStdout();
    destroy(bus_);
    EXPECT_EQ(GetCapturedStdout(), "") << how;
    EXPECT_EQ(Trace(), Events{"Bomb End"}) << how;
    EXPECT_EQ(Node("Levels.Arena.GameObjects.Bomb"), nullptr) << how;
    EXPECT_EQ(OpenScriptStateCount(), 0u) << how;
    *root_.GetHandle<std::string>("CurrentLevel") = "";
    Levels()->Remove("Arena");
  }
}

// Nor does it run again when a later "End" of the same pass destroys its object.
TEST_F(ScriptLifecycleTest, AnObjectEndedInAPassIsNotEndedAgainWhenDestroyedInIt) {
  SwitchLevel("Arena", {{{"Early", {{"Script", "Player.lua"}}}, {"Late", {{"Script", "EndsEarly.lua"}}}}, {}});
  Trace().clear();
  SwitchLevel("Elsewhere", {});
  EXPECT_EQ(Trace(), (Events{"<LevelSwitched>", "Player@Early End", "Late End"}));
  EXPECT_EQ(OpenScriptStateCount(), 0u);
}

// A slot that holds another kind of value than a database, in an object or in the level itself,
// runs nothing and says so once, naming its owner and the slot; a component without a string
// "FileName" gives the design's line, then its own. The slots after them still run.
TEST_F(ScriptLifecycleTest, SlotsThatCannotRunGiveTheirLinesAndTheOthersRun) {
  const LevelSpec spec{{{"Other", {{"Script1", "Helper.lua"}}}, {"Thing", {{"Script", "Player.lua"}}}},
                       {{"Script", "Arena.lua"}}};
  const auto edit = [](Database& level) {
    DataHandle<Database> objects = level.GetHandle<Database>("GameObjects");
    objects->GetHandle<Database>("Other")->Add<std::string>(std::string("Match.lua"), "Script");
    DataHandle<Database> thing = objects->GetHandle<Database>("Thing");
    thing->Add<std::string>(std::string("Match.lua"), "Script1");
    thing->Add<Database>("Script2")->Add<double>(1.0, "FileName");
    thing->Add<Database>("Script3");
    thing->Add<Database>("Script4")->Add<std::string>(std::string("Helper.lua"), "FileName");
    level.Add<double>(2.0, "Script1");
    level.Add<Database>("Script2")->Add<int>(3, "FileName");
    level.Add<Database>("Script3")->Add<std::string>(std::string("Helper.lua"), "FileName");
  };
  CaptureStdout();
  SwitchLevel("Arena", spec, edit);
  Frame();
  // clang-format off
  EXPECT_EQ(GetCapturedStdout(),
            "Scripting: object \"Other\" in level \"Arena\": it has no database \"Script\"; not run\n"
            "Scripting: object \"Thing\" in level \"Arena\": it has no database \"Script1\"; not run\n"
            "No FileName for script file\n"
            "Scripting: object \"Thing\" in level \"Arena\": its \"Script2\" has no string \"FileName\"; not run\n"
            "Invalid script database, couldn't find lua state\n"
            "No FileName for script file\n"
            "Scripting: object \"Thing\" in level \"Arena\": its \"Script3\" has no string \"FileName\"; not run\n"
            "Invalid script database, couldn't find lua state\n"
            "Scripting: level \"Arena\": it has no database \"Script1\"; not run\n"
            "No FileName for script file\n"
            "Scripting: level \"Arena\": its \"Script2\" has no string \"FileName\"; not run\n");
  const Events expected = {
      "Helper@Other chunk", "Helper@Other Start", "Player@Thing chunk", "Player@Thing Start",
      "Helper@Thing chunk", "Helper@Thing Start", "Arena@Arena chunk", "Helper@Arena chunk", "<LevelSwitched>",
      "Helper@Other Start", "Player@Thing Start", "Helper@Thing Start", "Arena@Arena Start", "Helper@Arena Start",
      "Helper@Other Update", "Player@Thing Update", "Helper@Thing Update", "Arena@Arena Update",
      "Helper@Arena Update",
  };
  // clang-format on
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(OpenScriptStateCount(), 5u);

  // Once per owner: the object's scripts loaded again, and its destruction, say nothing more of it.
  CaptureStdout();
  bus_.SendImmediate("LevelInitializeComplete", MakeAbstractPointer(std::string("Arena")));
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Thing")),
                     MakeAbstractPointer(std::string("Arena")));
  const std::string again = GetCapturedStdout();
  EXPECT_EQ(again.find("Scripting: "), std::string::npos) << again;
  EXPECT_EQ(Node("Levels.Arena.GameObjects.Thing.Script4"), nullptr);
}

TEST_F(ScriptLifecycleTest, ExitRemovesEveryListenerStartRegistered) {
  // clang-format off
  const char* const messages[] = {"ResourceReloaded", "msgObjectCreated", "msgLevelObjectCreated",
                                  "msgObjectDestroyed", "ConsolePrint",
                                  "UnloadAllLevels", "LevelSwitched", "UnloadLevel",
                                  "SCR:SetControllerVibration", "SCR:AddRelativeForceToObject",
                                  "SCR:AddForceToObject", "SCR:RotateObjectAboutY",
                                  "SCR:RotateObjectWithLightAboutY", "SCR:SetVelocityOnBody",
                                  "SCR:SetVelocityXZOnBody", "SCR:SetRelativeVelocityOnBody", "SCR:SetObjectColor",
                                  "SCR:SetBodySpeed", "SCR:CreateObject", "SCR:DestroyObject", "Mouse", "Keyboard",
                                  "XboxController", "msgLeftStick_Down", "msgLeftStick_Up", "msgRightStick_Down",
                                  "msgRightStick_Up", "TogglePauseMsg", "ExitToMainMenuMSG"};
  // clang-format on
  for (const char* message : messages) EXPECT_EQ(bus_.GetListenerCount(message), 1u) << message;
  // The menu system's close on a level load stays registered for the life of the process.
  EXPECT_EQ(bus_.GetListenerCount("LevelInitializeComplete"), 2u);
  ai_.Exit();
  for (const char* message : messages) EXPECT_EQ(bus_.GetListenerCount(message), 0u) << message;
  EXPECT_EQ(bus_.GetListenerCount("LevelInitializeComplete"), 1u);
}

TEST_F(ScriptLifecycleTest, ListenerArgumentsThatDoNotFitAreIgnored) {
  SwitchLevel("Arena", arena_);
  Trace().clear();
  // What a script could send by name: numbers where names belong, or too few arguments.
  bus_.SendImmediate("LevelSwitched", MakeAbstractPointer(1.0), MakeAbstractPointer(2.0));
  bus_.SendImmediate("UnloadLevel");
  bus_.SendImmediate("msgObjectDestroyed", MakeAbstractPointer(std::string("Player0")));
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(std::string("Player0")),
                     MakeAbstractPointer(std::string("Player0")), MakeAbstractPointer(std::string("Arena")));
  bus_.SendImmediate("ResourceReloaded", MakeAbstractPointer(3.0));
  // A handle that does not belong to the named object.
  DataHandle<Database> stray = root_.Add<Database>("Stray");
  bus_.SendImmediate("msgObjectCreated", MakeAbstractPointer(stray), MakeAbstractPointer(std::string("Player0")),
                     MakeAbstractPointer(std::string("Arena")));
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(OpenScriptStateCount(), 3u);
}

}  // namespace
