// The menu history: going to menus and back, the lobby's back gate and the exit screens' selection.
#include <gtest/gtest.h>

#include "AI/MenuFixture.h"

namespace {

// Each case starts from the closed state and replays `visits` through GotoMenu. Going to a menu
// already in the history steps back to it instead of adding it again. In the last case, visiting
// MainMenu then Options gives {MainMenu, Options}; going to Options again drops its entry, leaving
// {MainMenu}, while Options stays the current menu.
TEST_F(MenuTest, GoingToMenusBuildsTheHistoryAndRevisitingStepsBack) {
  struct Case {
    Lines visits;  // GotoMenu in this order, from the closed state
    Lines history;
    std::string current;
  };
  const Case cases[] = {
      {{"MainMenu"}, {"MainMenu"}, "MainMenu"},
      {{"MainMenu", "Options"}, {"MainMenu", "Options"}, "Options"},
      // Back to a menu already in the history drops the last entry.
      {{"MainMenu", "Options", "MainMenu"}, {"MainMenu"}, "MainMenu"},
      {{"MainMenu", "Options", "Exit Menu"}, {"MainMenu", "Options", "Exit Menu"}, "Exit Menu"},
      {{"MainMenu", "Options", "Options"}, {"MainMenu"}, "Options"},
  };
  for (const Case& c : cases) {
    // Closing first makes the next GotoMenu start a fresh history, as the following test shows, so
    // no case sees what an earlier case built.
    Menus().CloseMenu();
    for (const std::string& menu : c.visits) Menus().GotoMenu(menu.c_str());
    // The last visit labels the failing case, since every case's visits end differently.
    EXPECT_EQ(Menus().GetHistory(), c.history) << c.visits.back();
    EXPECT_EQ(Menus().GetCurrentMenu(), c.current);
  }
}

TEST_F(MenuTest, OpeningFromTheClosedStateStartsAFreshHistory) {
  Menus().GotoMenu("MainMenu");
  Menus().GotoMenu("Options");
  Menus().CloseMenu();
  // CloseMenu leaves the history as it was; only the next opening from the closed state replaces
  // it.
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "Options"}));
  Menus().GotoMenu("Exit Menu");
  EXPECT_EQ(Menus().GetHistory(), (Lines{"Exit Menu"}));
}

TEST_F(MenuTest, BackReturnsToThePreviousMenuWithTheHoverSound) {
  Menus().GotoMenu("MainMenu");
  Menus().GotoMenu("Options");
  Deliver();
  // Clearing the trace here means only the scripts that run while going back are checked: the main
  // menu's Title copy loads its chunk and then starts.
  Trace().clear();
  bus_.PostMessage("PrevMenuMsg");
  const Lines posted = Deliver();
  // Options' objects are removed before anything else is posted, starting with its "Banner", and
  // the main menu's opening selection comes last.
  EXPECT_EQ(posted.front(), "msgObjectDestroyed(\"Banner\", \"Arena\")");
  EXPECT_EQ(posted.back(), "InitMenuItemSelectedMsg(\"Play\")");
  EXPECT_NE(std::find(posted.begin(), posted.end(), "PlaySound(\"Hover\", #7, 0.5)"), posted.end());
  EXPECT_EQ(Menus().GetCurrentMenu(), "MainMenu");
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu"}));
  EXPECT_EQ(LevelObjects(), (Lines{"Crate", "Title", "Play", "Options", "Quit"}));
  EXPECT_EQ(Trace(), (Lines{"Title@Title chunk", "Title@Title Start"}));
}

// With a single history entry there is nowhere to go back to, so the menu stays open and current,
// and only the hover sound is posted.
TEST_F(MenuTest, BackWithOneMenuInTheHistoryOnlyPlaysTheHover) {
  Menus().GotoMenu("MainMenu");
  Deliver();
  Menus().MenuBack();
  EXPECT_EQ(Deliver(), (Lines{"PlaySound(\"Hover\", #7, 0.5)"}));
  EXPECT_EQ(Menus().GetCurrentMenu(), "MainMenu");
  EXPECT_TRUE(Menus().IsOpen());
}

TEST_F(MenuTest, BackFromTheLobbyWaitsUntilEveryPlayerIsLockedIn) {
  Menus().GotoMenu("MainMenu");
  Menus().MenuSelect();  // "Play" opens the lobby
  Deliver();
  ASSERT_EQ(Menus().GetCurrentMenu(), "GameLobby");

  // While this global is 0.0, MenuBack in the lobby posts nothing at all and leaves both the menu
  // and the history as they were.
  SetGlobal("AllPlayersNotLockedIn", 0.0);
  Menus().MenuBack();
  EXPECT_EQ(Deliver(), Lines{}) << "refused without a sound";
  EXPECT_EQ(Menus().GetCurrentMenu(), "GameLobby");
  EXPECT_EQ(Menus().GetHistory(), (Lines{"MainMenu", "GameLobby"}));

  SetGlobal("AllPlayersNotLockedIn", 1.0);
  Menus().MenuBack();
  // Once allowed, going back posts in this order: the lobby's two objects are destroyed, the main
  // menu's four are created, the hover sound plays, and Play is announced.
  EXPECT_EQ(Deliver(),
            (Lines{"msgObjectDestroyed(\"Ready\", \"Arena\")", "msgObjectDestroyed(\"Leave\", \"Arena\")",
                   "msgObjectCreated(#7, \"Title\", \"Arena\")", "msgObjectCreated(#7, \"Play\", \"Arena\")",
                   "msgObjectCreated(#7, \"Options\", \"Arena\")", "msgObjectCreated(#7, \"Quit\", \"Arena\")",
                   "PlaySound(\"Hover\", #7, 0.5)", "InitMenuItemSelectedMsg(\"Play\")"}));
  EXPECT_EQ(Menus().GetCurrentMenu(), "MainMenu");
}

TEST_F(MenuTest, ClosingThePauseExitScreenOnItsConfirmingItemStepsTheSelectionBack) {
  Menus().GotoMenu("PauseExitToMainMenu");
  Menus().MenuNext();
  Deliver();
  ASSERT_EQ(Menus().FindMenu("PauseExitToMainMenu")->GetSelectedName(), "ExitToMainMenu");
  // Closing while ExitToMainMenu is selected moves the selection back to Stay, announced after
  // CloseMenus(). Because of this, the next opening of the screen starts on Stay instead of the
  // confirming item.
  bus_.PostMessage("CloseMenus");
  EXPECT_EQ(Deliver(),
            (Lines{"msgObjectDestroyed(\"Stay\", \"Arena\")", "msgObjectDestroyed(\"ExitToMainMenu\", \"Arena\")",
                   "CloseMenus()", "InitMenuItemSelectedMsg(\"ExitToMainMenu\")", "InitMenuItemSelectedMsg(\"Stay\")",
                   "MenuItemSelectedMsg(\"ExitToMainMenu\", \"Stay\")"}));
  EXPECT_EQ(Menus().FindMenu("PauseExitToMainMenu")->GetSelectedName(), "Stay");
  Menus().GotoMenu("PauseExitToMainMenu");
  EXPECT_EQ(Deliver().back(), "InitMenuItemSelectedMsg(\"Stay\")");
}

TEST_F(MenuTest, GoingBackFromAnExitScreenOnItsConfirmingItemStepsTheSelectionBack) {
  struct Case {
    const char* menu;
    // When true, one MenuNext is used; when false, one MenuPrevious. From PauseMenu's opening
    // item, MenuPrevious wraps to Quit.
    bool forward;  // the move that reaches `moved`
    const char* moved;
    const char* afterBack;
  };
  const Case cases[] = {
      {"Exit Menu", true, "ExitGame", "Stay"},
      {"PauseExitToMainMenu", true, "ExitToMainMenu", "Stay"},
      {"PauseExitMenu", true, "ExitGame", "Stay"},
      // Other screens keep their selection.
      {"PauseMenu", false, "Quit", "Quit"},
  };
  for (const Case& c : cases) {
    // Each case opens its screen over MainMenu, so MenuBack has a previous menu to return to.
    Menus().CloseMenu();
    Menus().GotoMenu("MainMenu");
    Menus().GotoMenu(c.menu);
    c.forward ? Menus().MenuNext() : Menus().MenuPrevious();
    ASSERT_EQ(Menus().FindMenu(c.menu)->GetSelectedName(), c.moved);
    Menus().MenuBack();
    EXPECT_EQ(Menus().GetCurrentMenu(), "MainMenu") << c.menu;
    EXPECT_EQ(Menus().FindMenu(c.menu)->GetSelectedName(), c.afterBack) << c.menu;
  }
}

}  // namespace
