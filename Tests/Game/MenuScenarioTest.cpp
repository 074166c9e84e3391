// The six systems of the game in-process with a player at the keyboard and a pad: the title
// screen's menus, a match started from them, pausing, resuming and leaving the match for the
// title screen again, and a second match; a key and a button among the taps pressed and let go
// within a frame. Before each move of the player, the line the game's MenuItem.lua has lit is the
// one the open menu would choose.
#include "Core/Bootstrapper/Main.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "AI/Menu/MenuSystem.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/ISystem.h"
#include "Core/MessageHandler.h"
#include "Platform/Pads/Pads.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Support/EngineRunHooks.h"
#include "Support/MessageLog.h"
#include "Support/SdlEvents.h"
#include "Support/VirtualPadFixture.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;

// The messages of the menus and the pause flow, printed as they are delivered so that they fall
// in line with the scripts' prints.
const char* const kTraced[] = {"GotoMenuMsg",  "CloseMenus",     "PrevMenuMsg",       "MenuItemSelectedMsg",
                               "StartMatch",   "TogglePauseMsg", "ExitToMainMenuMSG", "GamePaused",
                               "GameUnpaused", "StopSong",       "PlaySound",         "msgLeftStick_Down"};

void PrintMessage(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned) {
  std::string line = "msg " + *static_cast<std::string*>(data[0]->GetValue()) + "(";
  for (unsigned i = 0; i < count; ++i) line += (i ? ", " : "") + RenderBox(args[i]);
  std::printf("%s)\n", line.c_str());
}

std::string CurrentLevel() { return *Root().GetHandle<std::string>("CurrentLevel"); }
bool Paused() { return *Root().GetHandle<bool>("isGamePaused"); }

// Whether each menu line is lit, as the game's MenuItem.lua last coloured it; a line copied in
// anew starts in its file's colour, unlit.
std::map<std::string, bool>& LitLines() {
  static std::map<std::string, bool> lit;
  return lit;
}

void OnLineColour(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  ASSERT_GE(count, 2u);
  ASSERT_EQ(args[0]->GetType(), ARG_STRING);
  ASSERT_EQ(args[1]->GetType(), ARG_DOUBLE);
  // MenuItem.lua's lit colour is {1.0, 0.8, 0.2}; its plain one {0.8, 0.8, 0.8}.
  LitLines()[*static_cast<std::string*>(args[0]->GetValue())] = *static_cast<double*>(args[1]->GetValue()) == 1.0;
}

void OnObjectCreated(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  ASSERT_GE(count, 2u);
  ASSERT_EQ(args[1]->GetType(), ARG_STRING);
  LitLines().erase(*static_cast<std::string*>(args[1]->GetValue()));
}

// With a menu open, checks that its one lit line is its selected item and prints
// "lit: <menu> <item>" into the trace; nothing while no menu is open.
void CheckLitLine(std::size_t step) {
  MenuSystem& menus = MenuSystem::Get();
  const Menu* menu = menus.IsOpen() ? menus.FindMenu(menus.GetCurrentMenu()) : nullptr;
  if (menu == nullptr) return;
  Lines lit;
  for (const std::string& item : menu->GetItemNames()) {
    if (LitLines()[item]) lit.push_back(item);
  }
  EXPECT_EQ(lit, Lines{menu->GetSelectedName()}) << "the lines lit before step " << step << " on " << menu->GetName();
  std::printf("lit: %s %s\n", menu->GetName().c_str(), (lit.empty() ? "none" : lit.front()).c_str());
}

// One thing the player does once `ready` holds, two frames after the previous one: each of
// `frames` in a frame of its own, so the devices are read in each state exactly once.
struct Step {
  std::function<bool()> ready;
  std::vector<std::function<void()>> frames;
};

// Last in the system list: acts after the input system has read the devices of the frame, so a
// key pushed now is pumped before the next frame's read, and a pad change is read next frame.
class PlayerSystem : public ISystem {
 public:
  // Counts the steps taken in `taken`, which outlives the system.
  PlayerSystem(std::function<std::vector<Step>(pad_test::VirtualPad&)> makeSteps, std::size_t* taken)
      : makeSteps_(std::move(makeSteps)), taken_(taken) {}
  void Synchronize(void** args, int icount) override { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }
  void Load() override {}
  void Start() override {
    for (const char* name : kTraced)
      Messages().AddListener(name, &PrintMessage, MakeAbstractPointer(std::string(name)), MakeAbstractPointer(0),
                             "menu-scenario");
    Messages().AddListener("SetHUDObjectColor", &OnLineColour, "menu-scenario");
    Messages().AddListener("msgObjectCreated", &OnObjectCreated, "menu-scenario");
    ASSERT_TRUE(StartPads());
    pad_ = std::make_unique<pad_test::VirtualPad>();
    steps_ = makeSteps_(*pad_);
  }
  void Update(float dt) override {
    if (dt == 16.0f || bEnded_) return;  // the loading screen's extra update
    ++framesSinceStep_;
    if (phase_ > 0) {
      const Step& running = steps_[*taken_ - 1];
      running.frames[phase_++]();
      if (phase_ == running.frames.size()) phase_ = 0;
      framesSinceStep_ = 0;
      return;
    }
    if (*taken_ < steps_.size() && (testing::Test::HasFailure() || framesSinceStep_ > kMostFramesWaited)) {
      return EndEarly();
    }
    if (framesSinceStep_ < 2 || *taken_ >= steps_.size() || !steps_[*taken_].ready()) return;
    CheckLitLine(*taken_);
    const Step& step = steps_[(*taken_)++];
    step.frames[0]();
    phase_ = step.frames.size() > 1 ? 1 : 0;
    framesSinceStep_ = 0;
  }
  void Exit() override { pad_.reset(); }
  void Unload() override {}

 private:
  // Frames a step waits at most for the game; the levels the steps wait for load within a few.
  static constexpr int kMostFramesWaited = 120;

  // The game has left the player's way (a check failed, or a step waits for what never comes):
  // the run ends now rather than at the loop's turn limit, which takes minutes of frames.
  void EndEarly() {
    if (framesSinceStep_ > kMostFramesWaited) ADD_FAILURE() << "step " << *taken_ << " was never ready";
    Messages().PostMessage("ExitGameMSG");
    bEnded_ = true;
  }

  std::function<std::vector<Step>(pad_test::VirtualPad&)> makeSteps_;
  std::vector<Step> steps_;
  std::unique_ptr<pad_test::VirtualPad> pad_;
  std::size_t phase_ = 0;  // the next frame of the step under way; 0 between steps
  std::size_t* taken_;
  int framesSinceStep_ = 0;
  bool bEnded_ = false;
};

Uint32 MainWindowId() {
  DataHandle<HWND> window = Root().GetHandle<HWND>("MainWindowHandle");
  return window.IsValid() ? SDL_GetWindowID(GetSdlWindow(*window)) : 0;
}

void PushKeys(const std::vector<std::pair<SDL_Keycode, SDL_Scancode>>& keys, bool down) {
  for (const auto& [sym, scancode] : keys) sdl_events::Push(sdl_events::Key(MainWindowId(), down, sym, scancode));
}

// The parts one after the other.
Lines Concatenated(std::initializer_list<Lines> parts) {
  Lines whole;
  for (const Lines& part : parts) whole.insert(whole.end(), part.begin(), part.end());
  return whole;
}

Lines TraceLines(const std::string& printed) {
  Lines lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("msg ", 0) == 0 || line.rfind("script: ", 0) == 0 || line.rfind("lit: ", 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The player's moves: keys at the title screen, the pad in the match. The match script pauses on
// the pad's Start button.
std::vector<Step> PlayerSteps(pad_test::VirtualPad& pad) {
  using Keys = std::vector<std::pair<SDL_Keycode, SDL_Scancode>>;
  auto at = [](const char* level) { return [level] { return CurrentLevel() == level; }; };
  auto always = [] { return true; };
  auto paused = [] { return Paused(); };
  auto running = [] { return !Paused(); };
  auto down = [](Keys keys) { return [keys] { PushKeys(keys, true); }; };
  auto up = [](Keys keys) { return [keys] { PushKeys(keys, false); }; };
  auto tap = [&](std::function<bool()> ready, Keys keys) { return Step{ready, {down(keys), up(keys)}}; };
  auto button = [&pad](std::function<bool()> ready, SDL_GameControllerButton which) {
    return Step{ready, {[&pad, which] { pad.SetButton(which, true); }, [&pad, which] { pad.SetButton(which, false); }}};
  };
  // A tap shorter than a frame: pressed and let go before the next read of the devices. The
  // virtual pad keeps only its latest value, so SDL takes in the press by itself first, as it
  // would a real pad's driver report.
  auto quickTap = [](std::function<bool()> ready, Keys keys) {
    return Step{ready, {[keys] {
                  PushKeys(keys, true);
                  PushKeys(keys, false);
                }}};
  };
  auto quickButton = [&pad](std::function<bool()> ready, SDL_GameControllerButton which) {
    return Step{ready, {[&pad, which] {
                  pad.SetButton(which, true);
                  SDL_JoystickUpdate();
                  pad.SetButton(which, false);
                }}};
  };
  const Keys leftCtrl = {{SDLK_LCTRL, SDL_SCANCODE_LCTRL}};
  const Keys three = {{SDLK_3, SDL_SCANCODE_3}};
  const Keys returnKey = {{SDLK_RETURN, SDL_SCANCODE_RETURN}};
  // Ctrl held first, then 3: the main menu.
  const Step mainMenu = {at("LevelTitleScreen"), {down(leftCtrl), down(three), up(three), up(leftCtrl)}};
  // The left stick pushed fully down (SDL's y grows downwards) for one read.
  const Step stickDown = {always,
                          {[&pad] { pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX); },
                           [&pad] { pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, 0); }}};
  return {
      mainMenu,
      quickTap(always, {{SDLK_DOWN, SDL_SCANCODE_DOWN}}),
      tap(always, returnKey),  // Options
      tap(always, {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}}),
      tap(always, returnKey),  // Play, the default again: the match in the arena
      button(at("Arena"), SDL_CONTROLLER_BUTTON_START),
      button(paused, SDL_CONTROLLER_BUTTON_A),  // Resume
      button(running, SDL_CONTROLLER_BUTTON_START),
      quickButton(paused, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
      button(always, SDL_CONTROLLER_BUTTON_A),  // to the main menu?
      button(always, SDL_CONTROLLER_BUTTON_A),  // no
      quickButton(always, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
      button(always, SDL_CONTROLLER_BUTTON_A),  // to the main menu?
      stickDown,
      button(always, SDL_CONTROLLER_BUTTON_A),  // yes
      // The second match.
      mainMenu,
      tap(always, {{SDLK_UP, SDL_SCANCODE_UP}}),
      tap(always, {{SDLK_DOWN, SDL_SCANCODE_DOWN}}),
      tap(always, returnKey),  // Play
      button(at("Arena"), SDL_CONTROLLER_BUTTON_START),
      button(paused, SDL_CONTROLLER_BUTTON_A),  // Resume
      {[] { return CurrentLevel() == "Arena" && !Paused(); }, {[] { Messages().PostMessage("ExitGameMSG"); }}},
  };
}

TEST(MenuScenarioTest, APlayerGoesThroughTheTitleMenusIntoAMatchPausesLeavesForTheTitleAndPlaysAgain) {
  WorkingFolder folder(HP_GAME_FOLDER);
  std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/MenuScenario", folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::size_t stepsTaken = 0;
  EngineHooks hooks;
  engine_run::UseRunHooks(hooks);
  hooks.createSystems = [&stepsTaken] {
    SystemList systems = CreateEngineSystems();
    systems.push_back(new PlayerSystem(&PlayerSteps, &stepsTaken));
    return systems;
  };

  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 0) << printed;
  ASSERT_LE(engine_run::turns, engine_run::kTurnLimit) << "the player never finished:\n" << printed;

  // What recurs: the title screen with its main menu, which Left Ctrl+3 opens on "Play", its
  // default, second in the list (the logo has no script), and a move from "Play" to "Options"
  // (Down wraps, Up steps back); a match started from "Play", a pause opening on "Resume",
  // "Resume" chosen, and the way from "Resume" into the question about leaving, which opens on
  // "Stay".
  const Lines titleMenu = {
      "script: Title Start",
      "script: Options shown",
      "script: Play shown",
      "lit: MainMenu Play",
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Play\", \"Options\")",
      "lit: MainMenu Options",
  };
  const Lines startsTheMatch = {
      "msg PlaySound(\"Select\", #7, 0.5)",
      "msg StartMatch(\"Arena\")",
      "script: Title starts the match in Arena",
      // The level switch closes the menu; its objects end with the title level they were copied into.
      "script: Title End",
      "script: Options hidden",
      "script: Play hidden",
      "script: Arena Start",
  };
  const Lines pauseOpens = {
      "script: Arena pauses for pad 0",
      "msg TogglePauseMsg()",
      "msg GamePaused()",
      "script: Resume shown",
      "script: ToMainMenu shown",
      "msg GotoMenuMsg(\"PauseMenu\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
      "lit: PauseMenu Resume",
  };
  // The item's message carries its parameter.
  const Lines resumeChosen = {
      "msg PlaySound(\"Select\", #7, 0.5)",
      "msg TogglePauseMsg(\"EMPTY\")",
      "script: Resume hidden",
      "script: ToMainMenu hidden",
      "msg CloseMenus()",
      "msg GameUnpaused()",
      "msg StopSong(\"MenuTheme\")",
      "msg PlaySound(\"Pause\", #7, 0.5)",
  };
  // Down the D-pad (pressed and let go within a frame) to "ToMainMenu" and A.
  const Lines intoTheQuestion = {
      "msg PlaySound(\"Hover\", #7, 0.5)",
      "msg MenuItemSelectedMsg(\"Resume\", \"ToMainMenu\")",
      "lit: PauseMenu ToMainMenu",
      "msg PlaySound(\"Select\", #7, 0.5)",
      "script: Resume hidden",
      "script: ToMainMenu hidden",
      "script: Stay shown",
      "script: ExitToMainMenu shown",
      "msg GotoMenuMsg(\"PauseExitToMainMenu\")",
      "lit: PauseExitToMainMenu Stay",
  };
  const Lines expected = Concatenated({
      {
          "script: Splash Start",
          "script: Splash End",
      },
      // Down, pressed and let go within a frame.
      titleMenu,
      {
          // Return on "Options".
          "msg PlaySound(\"Select\", #7, 0.5)",
          "script: Options hidden",
          "script: Play hidden",
          "script: Back shown",
          "msg GotoMenuMsg(\"Options\")",
          "lit: Options Back",
          // Escape: back to the main menu, which opens on its default again.
          "script: Back hidden",
          "script: Options shown",
          "script: Play shown",
          "msg PlaySound(\"Hover\", #7, 0.5)",
          "lit: MainMenu Play",
      },
      // Return chooses the lit "Play"; Start on the pad: the match script asks for the pause; A
      // on "Resume".
      startsTheMatch,
      pauseOpens,
      resumeChosen,
      // Paused again, and into the question.
      pauseOpens,
      intoTheQuestion,
      {
          // A on "Stay": back to the pause menu, on "Resume" again rather than on the line left.
          "msg PlaySound(\"Select\", #7, 0.5)",
          "script: Stay hidden",
          "script: ExitToMainMenu hidden",
          "script: Resume shown",
          "script: ToMainMenu shown",
          "msg PrevMenuMsg(\"EMPTY\")",
          "msg PlaySound(\"Hover\", #7, 0.5)",
          "lit: PauseMenu Resume",
      },
      intoTheQuestion,
      {
          // The left stick down: the direction message moves the cursor.
          "msg msgLeftStick_Down(0)",
          "msg PlaySound(\"Hover\", #7, 0.5)",
          "msg MenuItemSelectedMsg(\"Stay\", \"ExitToMainMenu\")",
          "lit: PauseExitToMainMenu ExitToMainMenu",
          // A on "Yes": resumed at once, and off to the title screen.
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
      },
      // The second match: the main menu on "Play" again; Up, then Down, move from it.
      titleMenu,
      {
          "msg PlaySound(\"Hover\", #7, 0.5)",
          "msg MenuItemSelectedMsg(\"Options\", \"Play\")",
          "lit: MainMenu Play",
      },
      // Return on "Play"; the first pause opens on "Resume", not on the line the last match left,
      // and A resumes.
      startsTheMatch,
      pauseOpens,
      resumeChosen,
  });
  EXPECT_EQ(TraceLines(printed), expected) << printed;
  // The logo copied in with the main menu is drawn with the font its level loaded.
  EXPECT_EQ(printed.find("SpriteManager:"), std::string::npos) << printed;
  EXPECT_EQ(stepsTaken, 22u) << "every step taken";
  ASSERT_TRUE(engine_run::poolsChecked);
  EXPECT_EQ(engine_run::blocksLeft, 0u) << "blocks never given back";
}

}  // namespace
