// The level manager: switch sequences through the loading screen, reloads, resets and refusals.
#include "Core/Bootstrapper/LevelManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "Core/Assert.h"
#include "Core/Bootstrapper/SystemList.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Platform/Window/MessageBoxes.h"
#include "Support/MessageLog.h"
#include "Support/Pools.h"
#include "Support/RecordingSystem.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The message names the fixture records into the shared log; a line such as msgUnloadLevel("A") in
// the expected sequences is one of these being delivered, while "Systems.Update" comes from the
// recording system and "state:" lines come from CheckStateAtUnload.
const Lines kAnnouncements = {"msgUnloadLevel", "LevelInitialize", "msgLevelObjectCreated", "LevelInitializeComplete",
                              "msgLoadLevel",   "LevelSwitched",   "UnloadLevel",           "UnloadAllLevels",
                              "Queued"};

// What the listeners of "msgUnloadLevel" may rely on, written into the log.
void CheckStateAtUnload(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // args[0] names the level being left; it is empty on the first switch of a run, as in
  // msgUnloadLevel("") on the first frame.
  const std::string old = *static_cast<std::string*>(args[0]->GetValue());
  Database& root = Root();
  // An empty name counts as present since there is no level to find; otherwise the old level must
  // still be a database under Levels when the message is delivered.
  const bool oldExists = old.empty() || root.GetHandle<Database>("Levels")->GetType(old) == META_DATABASE;
  MessageLogLines().push_back("state: current=" + *root.GetHandle<std::string>("CurrentLevel") +
                              (oldExists ? " old present" : " old missing"));
}

// Every object handle announced refers to the object inside its level.
void CheckObjectHandle(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // The arguments come as object handle, object name and level name; for Zeta in level A the
  // handle's path must read "Levels.A.GameObjects.Zeta".
  const DataHandle<Database> object = *static_cast<DataHandle<Database>*>(args[0]->GetValue());
  const std::string name = *static_cast<std::string*>(args[1]->GetValue());
  const std::string level = *static_cast<std::string*>(args[2]->GetValue());
  EXPECT_EQ(object->GetFullPath(), "Levels." + level + ".GameObjects." + name);
}

class LevelManagerTest : public PoolTest {
 protected:
  // HP_FIXTURES must be set; its Engine folder holds the level files the tests request, such as A,
  // B, LoadingScreen and LevelTitleScreen.
  LevelManagerTest() : folder_(std::string(std::getenv("HP_FIXTURES")) + "/Engine") {
    InternKnownKeys();
    // Root and bus are installed before the manager is built and started, so both already point at
    // this fixture's objects by then.
    GetCoreServices().pRootDatabase = &root_;
    GetCoreServices().pMessageHandler = &bus_;
    // The game starts paused so LoadingALevelUnpausesInPlace can see a load clear the flag.
    root_.Add<bool>(true, "isGamePaused");
    // system_ is the only system, so each "Systems.*" line in the log is its own.
    SetSystemList(new SystemList{&system_});
    levels_ = std::make_unique<LevelManager>();
    levels_->Start();
    // Recording starts after Start, and TakeMessageLog then empties the log, so each test sees
    // only what it causes itself.
    RecordMessages(bus_, kAnnouncements);
    // Attached here, the handle check runs on every object announced in every test.
    bus_.AddListener("msgLevelObjectCreated", &CheckObjectHandle);
    TakeMessageLog();
  }
  ~LevelManagerTest() override {
    // The manager goes first, while root_ still exists for it to remove CurrentLevel and NextLevel
    // from; the core services are reset last so no pointer to this fixture's root or bus is left
    // behind.
    levels_.reset();
    GetSystemList()->clear();
    DeleteSystems();
    GetCoreServices() = CoreServices{};
  }
  // One Update carries out a whole switch, through the loading screen and the single system
  // update, as the expected logs show.
  void Request(const std::string& level) {
    *root_.GetHandle<std::string>("NextLevel") = level;
    levels_->Update();
  }
  // After a switch only the new level is left, so this is usually a single name such as {"B"}.
  Lines LevelNames() {
    Database::EntryList entries;
    root_.GetHandle<Database>("Levels")->GetEntries(entries);
    Lines names;
    for (auto& entry : entries) names.push_back(entry.first);
    return names;
  }

  WorkingFolder folder_;
  Database root_;
  MessageHandler bus_;
  // record_ is declared before system_, which takes its address, so it is built first and
  // destroyed last.
  SystemRecord record_;
  RecordingSystem system_{"Systems", &MessageLogLines(), &record_};
  std::unique_ptr<LevelManager> levels_;
};

// With NextLevel empty, Update does nothing at all; the queued message staying undelivered shows
// the bus is not even processed.
TEST_F(LevelManagerTest, NothingHappensWithoutARequest) {
  *root_.GetHandle<std::string>("NextLevel") = "";
  bus_.PostMessage("Queued");
  levels_->Update();
  EXPECT_TRUE(TakeMessageLog().empty()) << "no delivery, no announcement, no update";
}

TEST_F(LevelManagerTest, TheFirstFrameLoadsTheSplashScreensThroughTheLoadingScreen) {
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "SplashScreens");
  // Queued is delivered before the switch starts, as the first log line shows.
  bus_.PostMessage("Queued");
  levels_->Update();
  EXPECT_EQ(TakeMessageLog(), (Lines{
                                  "Queued()",
                                  "msgUnloadLevel(\"\")",
                                  "LevelInitialize(\"LoadingScreen\")",
                                  "msgLevelObjectCreated(#7, \"Spinner\", \"LoadingScreen\")",
                                  "LevelInitializeComplete(\"LoadingScreen\")",
                                  "msgLoadLevel(\"LoadingScreen\")",
                                  "LevelSwitched(\"\", \"LoadingScreen\")",
                                  "Systems.Update",
                                  "msgUnloadLevel(\"LoadingScreen\")",
                                  "LevelInitialize(\"SplashScreens\")",
                                  "LevelInitializeComplete(\"SplashScreens\")",
                                  "msgLoadLevel(\"SplashScreens\")",
                                  "LevelSwitched(\"LoadingScreen\", \"SplashScreens\")",
                                  "UnloadLevel(\"LoadingScreen\")",
                              }));
  // Only the one system update between the loading screen and the requested level ran, and it got
  // a delta of 16.0.
  EXPECT_EQ(record_.updates, std::vector<float>{16.0f});
  EXPECT_EQ(*root_.GetHandle<std::string>("CurrentLevel"), "SplashScreens");
  // NextLevel is cleared once served, so the next Update does nothing.
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "");
  // The loading screen was unloaded at the end, so only the requested level is left.
  EXPECT_EQ(LevelNames(), Lines{"SplashScreens"});
}

TEST_F(LevelManagerTest, SwitchingFromAToBAnnouncesEveryStepInOrder) {
  Request("A");
  // The switch to A is cleared from the log and the state listener is added only after it, so only
  // the switch from A to B is checked.
  TakeMessageLog();
  bus_.AddListener("msgUnloadLevel", &CheckStateAtUnload);
  Request("B");
  // Unlike the first frame, the old level A is unloaded right after the loading screen comes in
  // and before the system update; both "state" lines show CurrentLevel already naming the incoming
  // level while the outgoing one is still present.
  EXPECT_EQ(TakeMessageLog(), (Lines{
                                  "msgUnloadLevel(\"A\")",
                                  "state: current=LoadingScreen old present",
                                  "LevelInitialize(\"LoadingScreen\")",
                                  "msgLevelObjectCreated(#7, \"Spinner\", \"LoadingScreen\")",
                                  "LevelInitializeComplete(\"LoadingScreen\")",
                                  "msgLoadLevel(\"LoadingScreen\")",
                                  "LevelSwitched(\"A\", \"LoadingScreen\")",
                                  "UnloadLevel(\"A\")",
                                  "Systems.Update",
                                  "msgUnloadLevel(\"LoadingScreen\")",
                                  "state: current=B old present",
                                  "LevelInitialize(\"B\")",
                                  "msgLevelObjectCreated(#7, \"Player0\", \"B\")",
                                  "LevelInitializeComplete(\"B\")",
                                  "msgLoadLevel(\"B\")",
                                  "LevelSwitched(\"LoadingScreen\", \"B\")",
                                  "UnloadLevel(\"LoadingScreen\")",
                              }));
  EXPECT_EQ(LevelNames(), Lines{"B"});
}

TEST_F(LevelManagerTest, ObjectsAreAnnouncedInFileOrderAndStrayValuesAreNot) {
  Request("A");
  Lines objects;
  for (const std::string& line : TakeMessageLog()) {
    // rfind(..., 0) == 0 is a prefix test; the "A" filter drops the loading screen's Spinner.
    if (line.rfind("msgLevelObjectCreated", 0) == 0 && line.find("\"A\"") != std::string::npos) objects.push_back(line);
  }
  // Zeta, Alpha, Mid is not alphabetical, so the announcements follow the order of the file.
  EXPECT_EQ(objects, (Lines{"msgLevelObjectCreated(#7, \"Zeta\", \"A\")", "msgLevelObjectCreated(#7, \"Alpha\", \"A\")",
                            "msgLevelObjectCreated(#7, \"Mid\", \"A\")"}));
}

// What the removing listener takes out of level A when "Zeta" is announced: a later object, or
// the whole object list.
std::string gRemoveOnZeta;

// It acts only when Zeta, the first object of A, is announced, so whatever it removes has not been
// announced yet.
void RemoveOnZeta(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (*static_cast<std::string*>(args[1]->GetValue()) != "Zeta") return;
  DataHandle<Database> level = Root().GetHandle<Database>("Levels")->GetHandle<Database>("A");
  // "GameObjects" removes the whole object list of A; any other value names one object inside it.
  if (gRemoveOnZeta == "GameObjects") {
    level->Remove("GameObjects");
  } else {
    level->GetHandle<Database>("GameObjects")->Remove(gRemoveOnZeta);
  }
}

// A listener may remove objects not yet announced (a script's "Start" can drop an inactive
// player further down): those are skipped, never announced from freed memory.
TEST_F(LevelManagerTest, ObjectsRemovedByAListenerAreNotAnnounced) {
  const struct {
    const char* removed;
    Lines announced;
  } cases[] = {
      {"Mid", {"msgLevelObjectCreated(#7, \"Zeta\", \"A\")", "msgLevelObjectCreated(#7, \"Alpha\", \"A\")"}},
      {"Alpha", {"msgLevelObjectCreated(#7, \"Zeta\", \"A\")", "msgLevelObjectCreated(#7, \"Mid\", \"A\")"}},
      {"GameObjects", {"msgLevelObjectCreated(#7, \"Zeta\", \"A\")"}},
  };
  // The listener stays attached for all rounds; it does nothing for objects other than Zeta.
  bus_.AddListener("msgLevelObjectCreated", &RemoveOnZeta);
  for (const auto& c : cases) {
    gRemoveOnZeta = c.removed;
    // Each round reads A afresh from its file, so the object removed in the last round is back.
    Request("A");
    Lines objects;
    for (const std::string& line : TakeMessageLog()) {
      if (line.rfind("msgLevelObjectCreated", 0) == 0 && line.find("\"A\"") != std::string::npos)
        objects.push_back(line);
    }
    EXPECT_EQ(objects, c.announced) << "removed " << c.removed;
    // Switching to B unloads A, so the next round loads it again.
    Request("B");
    TakeMessageLog();
  }
}

void RemoveInitialisedLevel(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string level = *static_cast<std::string*>(args[0]->GetValue());
  // A is removed from Levels as soon as its LevelInitialize is delivered, before its file would be
  // read.
  if (level == "A") Root().GetHandle<Database>("Levels")->Remove(level);
}

// A listener of "LevelInitialize" may take the new level away again: its file is then not read
// into the freed database, and nothing of it is announced.
TEST_F(LevelManagerTest, ALevelRemovedWhileItIsInitialisedIsNotRead) {
  bus_.AddListener("LevelInitialize", &RemoveInitialisedLevel);
  testing::internal::CaptureStdout();
  Request("A");
  const std::string printed = testing::internal::GetCapturedStdout();
  // The manager prints this notice instead of reading the file into the removed database.
  EXPECT_NE(printed.find("LevelManager: level \"A\" went away while it was announced; its file is not read"),
            std::string::npos)
      << printed;
  for (const std::string& line : TakeMessageLog()) {
    const bool aboutA = line.size() > 5 && line.compare(line.size() - 5, 5, ", \"A\")") == 0;
    const bool readFromA =
        (aboutA && line.rfind("msgLevelObjectCreated", 0) == 0) || line == "LevelInitializeComplete(\"A\")";
    EXPECT_FALSE(readFromA) << "announced from a removed level: " << line;
  }
  // Neither A nor the loading screen is left once A is removed.
  EXPECT_TRUE(LevelNames().empty());
  // The manager still switches normally afterwards.
  Request("B");
  EXPECT_EQ(LevelNames(), Lines{"B"});
}

TEST_F(LevelManagerTest, RequestingTheLoadingScreenReloadsItWithoutLoadAnnouncements) {
  Request("B");
  TakeMessageLog();
  Request("LoadingScreen");
  const Lines log = TakeMessageLog();
  // The iterator finds the single system update of this switch; only what follows it is checked.
  const auto second = std::find(log.begin(), log.end(), "Systems.Update");
  ASSERT_NE(second, log.end());
  // Requesting the loading screen again gives no msgUnloadLevel or msgLoadLevel after the update:
  // it is switched away to "", unloaded, read again and switched back from "".
  EXPECT_EQ(Lines(second + 1, log.end()), (Lines{
                                              "LevelSwitched(\"LoadingScreen\", \"\")",
                                              "UnloadLevel(\"LoadingScreen\")",
                                              "LevelInitialize(\"LoadingScreen\")",
                                              "msgLevelObjectCreated(#7, \"Spinner\", \"LoadingScreen\")",
                                              "LevelInitializeComplete(\"LoadingScreen\")",
                                              "LevelSwitched(\"\", \"LoadingScreen\")",
                                          }));
  EXPECT_EQ(*root_.GetHandle<std::string>("CurrentLevel"), "LoadingScreen");
}

TEST_F(LevelManagerTest, TheTitleScreenMakesEveryPlayerActiveAgain) {
  DataHandle<Database> globals = root_.Add<Database>("GlobalVariables");
  for (const char* key : {"ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3"})
    globals->Add<double>(0.0, key);
  Request("LevelTitleScreen");
  for (const char* key : {"ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3"}) {
    EXPECT_EQ(*globals->GetHandle<double>(key), 1.0) << key;
  }
}

TEST_F(LevelManagerTest, TheTitleScreenWithoutGlobalsSaysSoAndLoads) {
  testing::internal::CaptureStdout();
  Request("LevelTitleScreen");
  // Without GlobalVariables the printed notice names the missing entry, and the level still loads.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("GlobalVariables"), std::string::npos);
  EXPECT_EQ(LevelNames(), Lines{"LevelTitleScreen"});
}

TEST_F(LevelManagerTest, LoadingALevelUnpausesInPlace) {
  DataHandle<bool> paused = root_.GetHandle<bool>("isGamePaused");
  Request("B");
  // The flag is written in place rather than replaced, so a handle taken before the load reads
  // false afterwards.
  EXPECT_FALSE(*paused) << "the handle taken before the load still reads the flag";
}

TEST_F(LevelManagerTest, NamesLeadingOutsideTheLevelsFolderAreRefused) {
  // A ".." component with either separator, or a leading "/", takes a name out of the levels
  // folder.
  for (const char* name : {"../Secrets", "World/../../x", "/etc/passwd", "..\\up"}) {
    testing::internal::CaptureStdout();
    Request(name);
    // Each refused name is printed, and NextLevel is cleared so it is not tried again on the next
    // Update.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("refused"), std::string::npos) << name;
    EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "") << name;
  }
  // A refused request announces nothing.
  EXPECT_TRUE(TakeMessageLog().empty());
  EXPECT_TRUE(IsSafeLevelName("World1/Level2"));
  // Subfolders are accepted, and two dots inside a name part are not taken as a parent step.
  EXPECT_TRUE(IsSafeLevelName("Dots..InName"));
}

// What a level's own content gets wrong (its own script slots) is said once per load, and again
// when the level is loaded again, as an object's is when the object is announced again.
TEST_F(LevelManagerTest, ALevelLoadedAgainHasItsOwnRefusalsSaidAgain) {
  // Each call reports the same problem for level B and returns what was printed.
  const auto refuse = [] {
    testing::internal::CaptureStdout();
    content::RefuseOnce(PrintArea::Scripting, *levels::FindLevel("B"), "it has no database \"Script\"; not run");
    return testing::internal::GetCapturedStdout();
  };
  const std::string line = "Scripting: level \"B\": it has no database \"Script\"; not run\n";
  Request("B");
  EXPECT_EQ(refuse(), line);
  // A second report during the same load prints nothing.
  EXPECT_EQ(refuse(), "") << "said once while the level stays loaded";
  Request("A");
  // Leaving B and loading it again resets its reports, so the same line is printed once more.
  Request("B");
  EXPECT_EQ(refuse(), line);
}

using LevelManagerDeathTest = LevelManagerTest;

// A requested level without a file fails the check; with the game's box presenter installed and
// no display to show it, the printed details still name the file.
TEST_F(LevelManagerDeathTest, AMissingLevelFileIsNamedInThePrintedDetails) {
  EXPECT_EXIT(
      {
        dup2(2, 1);
        SetAssertPresenter(&PresentAssertBox);
        Request("Nowhere");
      },
      testing::ExitedWithCode(1), "failed\\.\n(.*\n)*DETAILS: Missing FileAssets/Levels/Nowhere\\.xml\n");
}

TEST_F(LevelManagerTest, UnloadingAMissingLevelOnlySaysSo) {
  testing::internal::CaptureStdout();
  // Unloading an unknown level prints one line and posts nothing.
  levels_->UnloadLevel("Nowhere");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Attempt to unload level that does not exist yet!\n");
  EXPECT_TRUE(TakeMessageLog().empty());
}

TEST_F(LevelManagerTest, DestructionRemovesTheTwoRootEntries) {
  // Destroying the manager removes CurrentLevel and NextLevel from the root.
  levels_.reset();
  EXPECT_EQ(root_.GetType("CurrentLevel"), static_cast<unsigned>(META_MISSING));
  EXPECT_EQ(root_.GetType("NextLevel"), static_cast<unsigned>(META_MISSING));
}

}  // namespace
