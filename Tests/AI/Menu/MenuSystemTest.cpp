// The menu system: menus read from their files, navigation with its sounds and messages, choosing items.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AI/Menu/MenuControls.h"
#include "AI/Menu/MenuSystem.h"
#include "AI/MenuFixture.h"

namespace {

// These are the sound lines that navigation posts: the hover sound when moving, the select sound
// when choosing.
const std::string kHover = "PlaySound(\"Hover\", #7, 0.5)";
const std::string kSelect = "PlaySound(\"Select\", #7, 0.5)";

// The position of `key` among the root's entries.
long RootPosition(Database& root, const std::string& key) {
  // This returns the index of `key` among the root's entries, or -1 if it is absent. The load test
  // compares these indices to check the order in which the root's entries were created.
  Database::EntryList entries;
  root.GetEntries(entries);
  auto found = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
  return found == entries.end() ? -1 : found - entries.begin();
}

TEST_F(ScriptingTest, LoadStartsTheMenuSystemAfterTheFrameCountAndBeforeTheGlobals) {
  // Load prints "Menus" before "LoadAI", so the menu system is built before the globals are
  // loaded.
  testing::internal::CaptureStdout();
  ai_.Load();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Menus\nLoadAI\n");
  EXPECT_NE(Node("Menus.MainMenu"), nullptr);
  EXPECT_NE(Node("Menus.PauseMenu"), nullptr) << "both files into the one database";
  EXPECT_LT(RootPosition(root_, "Count"), RootPosition(root_, "Menus"));
  EXPECT_LT(RootPosition(root_, "Menus"), RootPosition(root_, "Scripts"));
  EXPECT_LT(RootPosition(root_, "Scripts"), RootPosition(root_, "GlobalVariables"));
  // There is exactly one listener for each menu message, so none of them is handled twice.
  EXPECT_EQ(bus_.GetListenerCount("GotoMenuMsg"), 1u);
  EXPECT_EQ(bus_.GetListenerCount("CloseMenus"), 1u);
  EXPECT_EQ(bus_.GetListenerCount("PrevMenuMsg"), 1u);
  EXPECT_EQ(GetMenuControls(), &MenuSystem::Get()) << "the keys and pads reach the menu system";
}

TEST_F(ScriptingTest, AMissingMenuFileFailsTheStartUpCheck) {
  // A forked death test with a running watcher thread needs the threadsafe style.
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the resource manager's watcher thread runs
  std::filesystem::remove("Assets/GameObjects/PauseMenu.xml");
  // Inside the child, dup2 points stdout at stderr. The missing-file line Load prints then reaches
  // the stream that EXPECT_EXIT matches.
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        ai_.Load();
      },
      testing::ExitedWithCode(1), "Missing FileAssets/GameObjects/PauseMenu.xml");
}

// The game's own menu files: every menu the engine names, the exit screens' confirming items under
// the names the menu system steps back from, every item's message one the engine answers or a game
// script listens to, and the default items: the pause menu opens on "Resume" and each question on
// its "No", the other menus where they were left.
class GameMenusTest : public ScriptingTest {
 protected:
  // The game's real menu files, found under HP_SOURCE_DIR, replace the fixture's copies, so this
  // suite checks the files the game ships.
  void PrepareFolder() override {
    const std::string game = std::string(std::getenv("HP_SOURCE_DIR")) + "/Game/Assets/GameObjects/";
    for (const char* file : {"MainMenu.xml", "PauseMenu.xml"}) {
      std::filesystem::copy_file(game + file, std::string("Assets/GameObjects/") + file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
};

TEST_F(GameMenusTest, TheGamesMenuFilesHoldTheMenusTheEngineNames) {
  testing::internal::CaptureStdout();
  ai_.Load();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Menus\nLoadAI\n") << "no entry of the wrong kind";
  MenuSystem& menus = MenuSystem::Get();
  const std::pair<const char*, const char*> confirming[] = {
      {"Exit Menu", "ExitGame"}, {"PauseExitToMainMenu", "ExitToMainMenu"}, {"PauseExitMenu", "ExitGame"}};
  // The confirming items must exist under exactly these names, because the steps back to "Stay"
  // only apply to them.
  for (const auto& [menu, item] : confirming) {
    ASSERT_NE(menus.FindMenu(menu), nullptr) << menu;
    EXPECT_NE(menus.FindMenu(menu)->FindItem(item), nullptr) << menu;
  }
  // clang-format off
  std::vector<std::string> answered = {"GotoMenuMsg",       "PrevMenuMsg", "TogglePauseMsg",     "ExitToMainMenuMSG",
                                       "ExitGameMSG",       "ToggleMusicMuteMSG", "ToggleSoundsMuteMSG"};
  // clang-format on
  const std::regex listen(R"(Listens?\('([^']+)')");  // Listen or a script's own Listens
  for (const auto& script :
       std::filesystem::directory_iterator(std::string(std::getenv("HP_SOURCE_DIR")) + "/Game/Scripts")) {
    std::stringstream text;
    text << std::ifstream(script.path()).rdbuf();
    const std::string lua = text.str();
    for (std::sregex_iterator it(lua.begin(), lua.end(), listen), end; it != end; ++it) answered.push_back((*it)[1]);
  }
  const std::map<std::string, std::string> defaults = {{"PauseMenu", "PauseResume"},
                                                       {"PauseExitToMainMenu", "PauseLeaveStay"},
                                                       {"PauseExitMenu", "PauseQuitStay"},
                                                       {"Exit Menu", "ExitStay"}};
  // Menus missing from `defaults` must report "NO DEFAULT". Every item's message must appear in
  // `answered`, and a GotoMenuMsg item must name a menu that exists.
  for (const char* menu : {"MainMenu", "Options", "Exit Menu", "GameLobby", "PlayerSelect", "TeamSelect", "PauseMenu",
                           "PauseExitToMainMenu", "PauseExitMenu"}) {
    const Menu* found = menus.FindMenu(menu);
    ASSERT_NE(found, nullptr) << menu;
    ASSERT_FALSE(found->GetItemNames().empty()) << menu;
    const auto given = defaults.find(menu);
    EXPECT_EQ(found->GetDefaultItem(), given == defaults.end() ? "NO DEFAULT" : given->second) << menu;
    for (const std::string& item : found->GetItemNames()) {
      const MenuItem& record = *found->FindItem(item);
      EXPECT_NE(std::find(std::begin(answered), std::end(answered), record.GetEventMessage()), std::end(answered))
          << menu << "." << item;
      if (record.GetEventMessage() == "GotoMenuMsg") {
        EXPECT_NE(menus.FindMenu(record.GetMessageParam()), nullptr) << menu << "." << item;
      }
    }
  }
}

TEST_F(MenuTest, FilesGiveEveryMenuWithItsItemsDefaultAndParameters) {
  for (const char* name : {"MainMenu", "Options", "GameLobby", "PlayerSelect", "TeamSelect", "Exit Menu", "Empty",
                           "Difficulty", "PauseMenu", "PauseExitToMainMenu", "PauseExitMenu"}) {
    EXPECT_NE(Menus().FindMenu(name), nullptr) << name;
  }
  EXPECT_EQ(Menus().FindMenu("Version"), nullptr) << "a top-level number is no menu";

  const Menu& main = *Menus().FindMenu("MainMenu");
  EXPECT_EQ(main.GetItemNames(), (Lines{"Play", "Options", "Quit"})) << "the title object is no item";
  EXPECT_EQ(main.GetDefaultItem(), "NO DEFAULT");
  // With no default, the selection starts on the first item.
  EXPECT_EQ(main.GetSelectedName(), "Play");
  EXPECT_EQ(main.FindItem("Quit")->GetEventMessage(), "GotoMenuMsg");
  EXPECT_EQ(main.FindItem("Quit")->GetMessageParam(), "Exit Menu");

  // No event message, or one that is not a string: not an item. Only an int default of 1 on an item
  // counts ("Sound" has a double, "Decor" is no item, "Back" has 0), and the last one wins.
  const Menu& options = *Menus().FindMenu("Options");
  EXPECT_EQ(options.GetItemNames(), (Lines{"Sound", "Music", "Back"}));
  EXPECT_EQ(options.GetDefaultItem(), "Music");
  EXPECT_EQ(Menus().FindMenu("Difficulty")->GetDefaultItem(), "Hard");
  EXPECT_EQ(options.FindItem("Music")->GetMessageParam(), "EMPTY");
  EXPECT_TRUE(Menus().FindMenu("Empty")->GetItemNames().empty());
  EXPECT_EQ(Menus().GetCurrentMenu(), "NONE");
  EXPECT_FALSE(Menus().IsOpen());
}

TEST_F(MenuTest, EntriesOfTheWrongKindAreIgnoredWithOneLineEach) {
  testing::internal::CaptureStdout();
  // Building the menus again reprints the load's warnings: one line per rejected entry, in the
  // order they are met.
  Menus().BuildMenus();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "Menus: \"Note\" in menu \"Options\" is not an object database, ignored\n"
            "Menus: default item \"Decor\" of menu \"Options\" has no message to post, ignored\n"
            "Menus: \"EventMessage\" of item \"Broken\" in menu \"Options\" is not a string, ignored\n"
            "Menus: \"Version\" is not a menu database, ignored\n");
}

TEST_F(MenuTest, OpeningCopiesAndAnnouncesTheObjectsAndClosingRemovesThem) {
  bus_.PostMessage("GotoMenuMsg", MakeAbstractPointer(std::string("MainMenu")));
  // The four copies are announced before the GotoMenuMsg line in the delivered list, and the
  // opening selection is announced after it.
  EXPECT_EQ(Deliver(), (Lines{"msgObjectCreated(#7, \"Title\", \"Arena\")", "msgObjectCreated(#7, \"Play\", \"Arena\")",
                              "msgObjectCreated(#7, \"Options\", \"Arena\")",
                              "msgObjectCreated(#7, \"Quit\", \"Arena\")", "GotoMenuMsg(\"MainMenu\")", Init("Play")}));
  EXPECT_EQ(Trace(), (Lines{"Title@Title chunk", "Title@Title Start"})) << "the copy's script started";
  EXPECT_EQ(LevelObjects(), (Lines{"Crate", "Title", "Play", "Options", "Quit"}));
  EXPECT_TRUE(Menus().IsOpen());
  EXPECT_TRUE(IsMenuOpen()) << "the flag the scripting system's update reads";
  EXPECT_EQ(Menus().GetCurrentMenu(), "MainMenu");
  EXPECT_EQ(Menus().GetSpawnedObjects(), (Lines{"Title", "Play", "Options", "Quit"}));

  Trace().clear();
  bus_.PostMessage("CloseMenus");
  // Closing destroys the copies in the order they were copied. The Title copy's script runs End
  // and its script state is removed.
  EXPECT_EQ(Deliver(), (Lines{"msgObjectDestroyed(\"Title\", \"Arena\")", "msgObjectDestroyed(\"Play\", \"Arena\")",
                              "msgObjectDestroyed(\"Options\", \"Arena\")", "msgObjectDestroyed(\"Quit\", \"Arena\")",
                              "CloseMenus()"}));
  EXPECT_EQ(Trace(), (Lines{"Title@Title End"}));
  EXPECT_FALSE(HasState("Levels.Arena.GameObjects.Title.Script"));
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_EQ(Menus().GetCurrentMenu(), "NO_MENU");
  EXPECT_TRUE(Menus().GetSpawnedObjects().empty());
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu"})) << "closing keeps the history";
}

TEST_F(MenuTest, NextAndPreviousWrapAndTellScriptsWhichItemLostAndWhichGainedTheSelection) {
  struct Case {
    // Only what the final move posts is kept, because `posted` is overwritten after each move.
    // From Play, three MenuNext calls go Options, Quit, Play, and one MenuPrevious wraps to Quit.
    std::vector<bool> forward;  // the moves, true for MenuNext
    Lines lastMove;             // what the last move posts
    std::string selected;
  };
  const Case cases[] = {
      {{true}, {kHover, Init("Play"), Init("Options"), Selected("Play", "Options")}, "Options"},
      {{false}, {kHover, Init("Play"), Init("Quit"), Selected("Play", "Quit")}, "Quit"},
      {{true, true, true}, {kHover, Init("Quit"), Init("Play"), Selected("Quit", "Play")}, "Play"},
      {{false, true}, {kHover, Init("Quit"), Init("Play"), Selected("Quit", "Play")}, "Play"},
  };
  Menus().GotoMenu("MainMenu");
  for (const Case& c : cases) {
    // Back on the first item before each case.
    while (Menus().FindMenu("MainMenu")->GetSelectedName() != "Play") Menus().MenuNext();
    Deliver();
    Lines posted;
    for (bool forward : c.forward) {
      forward ? Menus().MenuNext() : Menus().MenuPrevious();
      posted = Deliver();
    }
    EXPECT_EQ(posted, c.lastMove);
    EXPECT_EQ(Menus().FindMenu("MainMenu")->GetSelectedName(), c.selected);
  }
}

// These three menus post the selection messages but no hover sound.
TEST_F(MenuTest, LobbyPlayerAndTeamMenusMoveWithoutTheHoverSound) {
  const std::pair<const char*, std::pair<const char*, const char*>> menus[] = {
      {"GameLobby", {"Ready", "Leave"}}, {"PlayerSelect", {"Tamsel", "Potato"}}, {"TeamSelect", {"Red", "Blue"}}};
  for (const auto& [menu, items] : menus) {
    Menus().GotoMenu(menu);
    Deliver();
    Menus().MenuNext();
    EXPECT_EQ(Deliver(), (Lines{Init(items.first), Init(items.second), Selected(items.first, items.second)})) << menu;
    Menus().MenuPrevious();
    EXPECT_EQ(Deliver(), (Lines{Init(items.second), Init(items.first), Selected(items.second, items.first)})) << menu;
  }
}

TEST_F(MenuTest, ReturnOnAMenuJustOpenedChoosesTheDefaultItemItAnnounced) {
  Menus().GotoMenu("Options");
  const Lines opened = Deliver();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back(), Init("Music"));
  EXPECT_EQ(Menus().GetSpawnedObjects(), (Lines{"Banner", "Sound", "Music", "Decor", "Broken", "Back"}))
      << "every object child is copied, items or not";

  testing::internal::CaptureStdout();
  Menus().MenuSelect();
  const Lines chosen = Deliver();
  const std::string printed = testing::internal::GetCapturedStdout();
  // Choosing posts the select sound and then Music's message. Music's parameter, "EMPTY", is
  // printed to the console.
  EXPECT_EQ(chosen, (Lines{kSelect, "ConsolePrint(\"EMPTY\")"})) << "\"Music\", not the first item";
  EXPECT_EQ(printed, "EMPTY\n");
}

TEST_F(MenuTest, ChoosingAnItemPostsItsMessageWhichOpensTheNamedMenu) {
  Menus().GotoMenu("MainMenu");
  // Moving from Play to Options means MenuSelect posts Options' GotoMenuMsg, which opens Options
  // on its default item, Music.
  Menus().MenuNext();
  Deliver();
  Menus().MenuSelect();
  const Lines posted = Deliver();
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[0], kSelect);
  EXPECT_EQ(Menus().GetCurrentMenu(), "Options");
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "Options"}));
  EXPECT_EQ(posted.back(), Init("Music"));
}

TEST_F(MenuTest, NavigationWhileClosedOrOnAnEmptyMenuPostsNothingButTheHover) {
  Menus().MenuNext();
  Menus().MenuPrevious();
  Menus().MenuSelect();
  EXPECT_EQ(Deliver(), Lines{}) << "no menu open";

  Menus().GotoMenu("Empty");
  EXPECT_EQ(Deliver(), Lines{}) << "nothing to copy or announce";
  EXPECT_TRUE(Menus().IsOpen());
  // On a menu with no items, MenuNext still posts the hover sound and MenuSelect posts nothing.
  Menus().MenuNext();
  Menus().MenuSelect();
  EXPECT_EQ(Deliver(), Lines{kHover});
}

TEST_F(MenuTest, AnUnknownMenuLeavesTheSystemOpenWithNothingShown) {
  Menus().GotoMenu("MainMenu");
  Deliver();
  // The old menu's objects are removed, but no menu is current and the unknown name never enters
  // the history.
  Menus().GotoMenu("Nowhere");
  const Lines posted = Deliver();
  EXPECT_EQ(posted.size(), 4u) << "the main menu's four objects destroyed";
  EXPECT_TRUE(Menus().IsOpen());
  EXPECT_EQ(Menus().GetCurrentMenu(), "NO_MENU");
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu"}));
}

TEST_F(MenuTest, MenuRequestsThatDoNotFitAreIgnoredWithALine) {
  testing::internal::CaptureStdout();
  bus_.SendImmediate("GotoMenuMsg", MakeAbstractPointer(3.0));
  bus_.SendImmediate("GotoMenuMsg");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "Menus: \"GotoMenuMsg\" ignored: expects (string), got (number)\n"
            "Menus: \"GotoMenuMsg\" ignored: expects (string), got ()\n");
  EXPECT_FALSE(Menus().IsOpen());
  // A rejected request changes nothing: the current menu stays "NONE", the value shown before any
  // menu opens, not the "NO_MENU" shown after a close.
  EXPECT_EQ(Menus().GetCurrentMenu(), "NONE");
}

TEST_F(MenuTest, TheClockValuesRefreshOnlyWhileAMenuIsOpen) {
  // Setting wMinute to -1.0 shows whether a Frame refreshed it: it stays at -1.0 unless a menu is
  // open.
  DataHandle<double> minute = Globals()->GetHandle<double>("wMinute");
  *minute = -1.0;
  Frame();
  EXPECT_EQ(*minute, -1.0);
  bus_.PostMessage("GotoMenuMsg", MakeAbstractPointer(std::string("Empty")));
  Frame();
  EXPECT_GE(*minute, 0.0);
  bus_.PostMessage("CloseMenus");
  Frame();
  *minute = -1.0;
  Frame();
  EXPECT_EQ(*minute, -1.0);
}

}  // namespace
