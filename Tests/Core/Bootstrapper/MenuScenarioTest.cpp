// The six systems of the game in-process with a player at the menus: the title screen's menus, a
// match started from them, pausing, resuming and leaving the match for the title screen again.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AI/Menu/MenuSystem.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/ISystem.h"
#include "Core/MemoryManager.h"
#include "Core/MessageHandler.h"
#include "Support/MessageLog.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The messages of the menus and the pause flow, printed as they are delivered so that they fall
// in line with the scripts' prints.
const char* const kTraced[] = {"GotoMenuMsg",  "CloseMenus",     "PrevMenuMsg",       "MenuItemSelectedMsg",
                               "StartMatch",   "TogglePauseMsg", "ExitToMainMenuMSG", "GamePaused",
                               "GameUnpaused", "StopSong",       "PlaySound"};

void PrintMessage(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned) {
  std::string line = "msg " + *static_cast<std::string*>(data[0]->GetValue()) + "(";
  for (unsigned i = 0; i < count; ++i) line += (i ? ", " : "") + RenderBox(args[i]);
  std::printf("%s)\n", line.c_str());
}

std::string CurrentLevel() { return *Root().GetHandle<std::string>("CurrentLevel"); }
bool Paused() { return *Root().GetHandle<bool>("isGamePaused"); }

// One thing the player does, once `ready` holds and two frames after the previous one.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

// Last in the system list: acts after every system's update of the frame, so what it posts is
// delivered at the start of the next frame.
class PlayerSystem : public ISystem {
 public:
  // Counts the steps taken in `taken`, which outlives the system.
  PlayerSystem(std::vector<Step> steps, std::size_t* taken) : steps_(std::move(steps)), taken_(taken) {}
  void Synchronize(void** args, int icount) override { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }
  void Load() override {}
  void Start() override {
    for (const char* name : kTraced)
      Messages().AddListener(name, &PrintMessage, MakeAbstractPointer(std::string(name)), MakeAbstractPointer(0),
                             "menu-scenario");
  }
  void Update(float) override {
    if (++framesSinceStep_ < 2 || *taken_ >= steps_.size() || !steps_[*taken_].ready()) return;
    steps_[(*taken_)++].act();
    framesSinceStep_ = 0;
  }
  void Exit() override {}
  void Unload() override {}

 private:
  std::vector<Step> steps_;
  std::size_t* taken_;
  int framesSinceStep_ = 0;
};

// Ends a run that never reached its last step, instead of waiting for the test timeout.
int gTurns = 0;
bool PeekWithLimit(MSG* msg) {
  if (++gTurns > 5000) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  return PeekMessage(msg);
}

unsigned gBlocksLeft = 0;
bool gPoolsChecked = false;
void CountBlocksLeft() {
  gPoolsChecked = true;
  gBlocksLeft = CountBlocksInUse();
}

Lines TraceLines(const std::string& printed) {
  Lines lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msg ", 0) == 0 || line.rfind("script: ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// The menu calls are those the keyboard and pad events make: Ctrl+3, Up, Down, Return, Escape.
std::vector<Step> PlayerSteps() {
  MenuSystem& menus = MenuSystem::Get();
  auto at = [](const char* level) { return [level] { return CurrentLevel() == level; }; };
  auto always = [] { return true; };
  auto post = [](const char* message) { return [message] { Messages().PostMessage(message); }; };
  return {
      {at("LevelTitleScreen"), [&menus] { menus.GotoMenu("MainMenu"); }},
      {always, [&menus] { menus.MenuNext(); }},
      {always, [&menus] { menus.MenuSelect(); }},  // Options
      {always, [&menus] { menus.MenuBack(); }},
      {always, [&menus] { menus.MenuPrevious(); }},
      {always, [&menus] { menus.MenuSelect(); }},  // Play: the match in the arena
      {at("Arena"), post("TogglePauseMsg")},
      {Paused, [&menus] { menus.MenuSelect(); }},  // Resume
      {[] { return !Paused(); }, post("TogglePauseMsg")},
      {Paused, [&menus] { menus.MenuNext(); }},
      {always, [&menus] { menus.MenuSelect(); }},  // to the main menu?
      {always, [&menus] { menus.MenuNext(); }},
      {always, [&menus] { menus.MenuSelect(); }},  // yes
      {at("LevelTitleScreen"), post("ExitGameMSG")},
  };
}

TEST(MenuScenarioTest, APlayerGoesThroughTheTitleMenusIntoAMatchPausesResumesAndLeavesForTheTitle) {
  WorkingFolder folder(HP_GAME_FOLDER);
  std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/MenuScenario", folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::size_t stepsTaken = 0;
  EngineHooks hooks;
  hooks.peekMessage = &PeekWithLimit;
  hooks.sleep = [](std::uint32_t) {};
  hooks.beforePoolsReleased = &CountBlocksLeft;
  hooks.createSystems = [&stepsTaken] {
    SystemList systems = CreateEngineSystems();
    systems.push_back(new PlayerSystem(PlayerSteps(), &stepsTaken));
    return systems;
  };

  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 0) << printed;
  ASSERT_LE(gTurns, 5000) << "the player never finished:\n" << printed;

  const Lines expected = {
      "script: Splash Start",
      "script: Splash End",
      "script: Title Start",
      // Ctrl+3: the main menu's items appear; the logo has no script.
      "script: Play shown",
      "script: Options shown",
      // Down.
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Play\", \"Options\")",
      "script: Options highlighted",
      // Return on "Options".
      "msg PlaySound(\"Select\", #7, 0.5)",
      "script: Play hidden",
      "script: Options hidden",
      "script: Back shown",
      "msg GotoMenuMsg(\"Options\")",
      // Escape: back to the main menu.
      "script: Back hidden",
      "script: Play shown",
      "script: Options shown",
      "msg PlaySound(\"Hover\", #7, 0.5)",
      // Up.
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Options\", \"Play\")",
      "script: Play highlighted",
      // Return on "Play": the title level starts the match.
      "msg PlaySound(\"Select\", #7, 0.5)",
      "msg StartMatch(\"Arena\")",
      "script: Title starts the match in Arena",
      // The level switch closes the menu; its objects end with the title level they were copied into.
      "script: Title End",
      "script: Play hidden",
      "script: Options hidden",
      "script: Arena Start",
      // The pause.
      "msg TogglePauseMsg()",
      "msg GamePaused()",
      "script: Resume shown",
      "script: ToMainMenu shown",
      "msg GotoMenuMsg(\"PauseMenu\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
      // Return on "Resume": the item's message carries its parameter.
      "msg PlaySound(\"Select\", #7, 0.5)",
      "msg TogglePauseMsg(\"EMPTY\")",
      "script: Resume hidden",
      "script: ToMainMenu hidden",
      "msg CloseMenus()",
      "msg GameUnpaused()",
      "msg StopSong(\"MenuTheme\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
      // Paused again; down to "ToMainMenu" and into the question.
      "msg TogglePauseMsg()",
      "msg GamePaused()",
      "script: Resume shown",
      "script: ToMainMenu shown",
      "msg GotoMenuMsg(\"PauseMenu\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Resume\", \"ToMainMenu\")",
      "script: ToMainMenu highlighted",
      "msg PlaySound(\"Select\", #7, 0.5)",
      "script: Resume hidden",
      "script: ToMainMenu hidden",
      "script: Stay shown",
      "script: ExitToMainMenu shown",
      "msg GotoMenuMsg(\"PauseExitToMainMenu\")",
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Stay\", \"ExitToMainMenu\")",
      "script: ExitToMainMenu highlighted",
      // Yes: resumed at once, and off to the title screen.
      "msg PlaySound(\"Select\", #7, 0.5)",
      "msg TogglePauseMsg()",
      "msg GameUnpaused()",
      "msg ExitToMainMenuMSG(\"EMPTY\")",
      "script: Stay hidden",
      "script: ExitToMainMenu hidden",
      "msg CloseMenus()",
      "msg GameUnpaused()",
      "msg StopSong(\"MenuTheme\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
      // Closing stepped the confirming item back; its scripts had gone already.
      "msg MenuItemSelectedMsg(\"ExitToMainMenu\", \"Stay\")",
      "script: Arena End",
      "script: Title Start",
  };
  EXPECT_EQ(TraceLines(printed), expected) << printed;
  EXPECT_EQ(stepsTaken, PlayerSteps().size());
  ASSERT_TRUE(gPoolsChecked);
  EXPECT_EQ(gBlocksLeft, 0u) << "blocks never given back";
}

}  // namespace
