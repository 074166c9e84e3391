// The pause flow: pause and resume orders, levels that open no pause menu, and leaving for the title screen.
#include <gtest/gtest.h>

#include "AI/MenuFixture.h"

namespace {

const Lines kPauseSequence = {"GamePaused()", "GotoMenuMsg(\"PauseMenu\")", "PlaySong(\"MenuTheme\", 1)",
                              "PlaySound(\"Pause\", #7, 0.5)"};
const Lines kResumeSequence = {"CloseMenus()", "GameUnpaused()", "StopSong(\"MenuTheme\")",
                               "PlaySound(\"Pause\", #7, 0.5)"};

class PauseFlowTest : public MenuTest {
 protected:
  bool Paused() { return *root_.GetHandle<bool>("isGamePaused"); }

  // What a toggle posts, as the next delivery sees it: the menu system's own announcements and
  // the toggle itself left out.
  Lines Toggle() {
    bus_.PostMessage("TogglePauseMsg");
    Lines seen;
    for (const std::string& line : Deliver()) {
      if (line.rfind("msgObject", 0) != 0 && line.rfind("InitMenuItem", 0) != 0 && line != "TogglePauseMsg()")
        seen.push_back(line);
    }
    return seen;
  }
};

TEST_F(PauseFlowTest, PausingOpensThePauseMenuWithItsSongAndResumingClosesIt) {
  EXPECT_EQ(Toggle(), kPauseSequence);
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(Menus().IsOpen());
  EXPECT_EQ(Menus().GetCurrentMenu(), "PauseMenu");
  EXPECT_EQ(LevelObjects(), (Lines{"Crate", "Resume", "ToMainMenu", "Quit"}));

  EXPECT_EQ(Toggle(), kResumeSequence);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));

  // Nothing counts nested pauses: two toggles restore the state.
  Toggle();
  Toggle();
  EXPECT_FALSE(Paused());
}

TEST_F(PauseFlowTest, TheSplashTitleAndLoadingLevelsPauseWithoutAMenu) {
  for (const char* level : {"SplashScreens", "LevelTitleScreen", "LoadingScreen"}) {
    EnterLevel(level, {});
    EXPECT_EQ(Toggle(), Lines{"GamePaused()"}) << level;
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(Menus().IsOpen()) << level;
    EXPECT_EQ(Toggle(), kResumeSequence) << "the full resume, close included: " << level;
    EXPECT_FALSE(Paused());
  }
}

TEST_F(PauseFlowTest, ExitFromTheOpenPauseMenuResumesAndHeadsForTheTitleScreen) {
  Toggle();
  SetGlobal("ActivePlayer1", 0.0);
  SetGlobal("ActivePlayer3", 0.0);
  // Through the menus, as a player would: "ToMainMenu", then the confirming item.
  Menus().MenuNext();
  Menus().MenuSelect();
  Deliver();
  ASSERT_EQ(Menus().GetCurrentMenu(), "PauseExitToMainMenu");
  Menus().MenuNext();
  Deliver();
  Menus().MenuSelect();
  Lines seen;
  for (const std::string& line : Deliver())
    if (line.rfind("msgObject", 0) != 0 && line.rfind("InitMenuItem", 0) != 0 && line.rfind("MenuItem", 0) != 0)
      seen.push_back(line);

  // The toggle and "GameUnpaused" at once, inside the exit's delivery; the resume queued after it.
  Lines expected = {"PlaySound(\"Select\", #7, 0.5)", "TogglePauseMsg()", "GameUnpaused()",
                    "ExitToMainMenuMSG(\"EMPTY\")"};
  expected.insert(expected.end(), kResumeSequence.begin(), kResumeSequence.end());
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(Paused());
  EXPECT_FALSE(Menus().IsOpen());
  EXPECT_EQ(LevelObjects(), (Lines{"Crate"}));
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "LevelTitleScreen");
  for (const char* player : {"ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3"})
    EXPECT_EQ(*Globals()->GetHandle<double>(player), 1.0) << player;
  EXPECT_EQ(Menus().FindMenu("PauseExitToMainMenu")->GetSelectedName(), "Stay")
      << "closing stepped the confirming item back";
}

TEST_F(PauseFlowTest, ExitWhileRunningPausesInsteadAndStillHeadsForTheTitleScreen) {
  bus_.PostMessage("ExitToMainMenuMSG");
  Lines seen;
  for (const std::string& line : Deliver())
    if (line.rfind("msgObject", 0) != 0 && line.rfind("InitMenuItem", 0) != 0) seen.push_back(line);
  Lines expected = {"TogglePauseMsg()", "GameUnpaused()", "ExitToMainMenuMSG()"};
  expected.insert(expected.end(), kPauseSequence.begin(), kPauseSequence.end());
  // The queued pause would leave the audio paused on the title screen: a queued resume follows it.
  expected.push_back("GameUnpaused()");
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(Paused()) << "the level switch clears it";
  EXPECT_EQ(*root_.GetHandle<std::string>("NextLevel"), "LevelTitleScreen");
}

TEST_F(PauseFlowTest, PauseRequestsWithoutTheRootValuesTheyNeedAreIgnoredWithALine) {
  struct Case {
    const char* message;
    const char* key;
    const char* line;
  };
  const Case cases[] = {
      {"TogglePauseMsg", "isGamePaused",
       "Scripting: \"TogglePauseMsg\" ignored: root \"isGamePaused\" is missing or of another type\n"},
      {"TogglePauseMsg", "CurrentLevel",
       "Scripting: \"TogglePauseMsg\" ignored: root \"CurrentLevel\" is missing or of another type\n"},
      {"ExitToMainMenuMSG", "NextLevel",
       "Scripting: \"ExitToMainMenuMSG\" ignored: root \"NextLevel\" is missing or of another type\n"},
      {"ExitToMainMenuMSG", "GlobalVariables",
       "Scripting: \"ExitToMainMenuMSG\" ignored: root \"GlobalVariables\" is missing\n"},
  };
  for (const Case& c : cases) {
    // A child database copied aside, so the value can come back for the next case.
    Database saved;
    saved.Add<Database>(*root_.GetHandle<Database>("GlobalVariables"), "GlobalVariables");
    const bool paused = Paused();
    const std::string level = CurrentLevel();

    // A number in place of the value, as a script's SetData could leave it, then no value at all.
    root_.Add<double>(1.0, c.key);
    testing::internal::CaptureStdout();
    bus_.SendImmediate(c.message);
    root_.Remove(c.key);
    bus_.SendImmediate(c.message);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, std::string(c.line) + c.line);
    EXPECT_EQ(Deliver(), (Lines{std::string(c.message) + "()", std::string(c.message) + "()"})) << "nothing posted";

    root_.Add<bool>(paused, "isGamePaused");
    root_.Add<std::string>(level, "CurrentLevel");
    root_.Add<std::string>(std::string(), "NextLevel");
    root_.Add<Database>(*saved.GetHandle<Database>("GlobalVariables"), "GlobalVariables");
  }
  EXPECT_FALSE(Paused()) << "no case toggled";
}

}  // namespace
