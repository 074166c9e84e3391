// The soak run's seeded timeline: input, level switches, menus and script saves, frame by frame.
#include "SoakTimeline.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "AI/Menu/MenuMessages.h"
#include "AI/Menu/MenuSystem.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/MessageHandler.h"
#include "GameScenario.h"
#include "Platform/Pads/Pads.h"
#include "Support/SdlEvents.h"
#include "Support/WorkingFolder.h"

namespace soak {

namespace {

// Full deflection for axes and triggers; -kFull is -32767, so both directions have the same size.
constexpr Sint16 kFull = 32767;
// A trigger release is stored as this value plus the axis, and ReleaseDue subtracts it back;
// button values stay below it, so a control of 100 or more can only be a trigger.
constexpr int kTriggerControl = 100;  // a release's control at or above this is a trigger axis
// For example, a segment from frame 200 to 320 takes new input only on frames 215 to 304, so
// presses start and end away from menu openings and level switches.
constexpr int kQuietMargin = 15;      // frames at each end of a segment without new input

// The scripts the run saves again unchanged (the soak script itself is saved with a new seed).
const char* const kGameScripts[] = {"Scripts/PauseKeys.lua", "Scripts/Hud.lua", "Scripts/Missile.lua",
                                    "Scripts/Match.lua", "Scripts/Player.lua"};

// Reports false when the key is absent, rather than reading a missing value.
bool GamePaused() {
  const unsigned key = KeyId(KEY_isGamePaused);
  return Root().Holds<bool>(key) && *Root().GetHandle<bool>(key);
}

// Reads in binary so the script is written back with its bytes unchanged.
std::string ReadText(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// The value comes from roll % 6; centre appears twice, so it comes up 2 times in 6. For example,
// roll 3 gives 16383.
Sint16 RandomAxis(int roll) {
  static const Sint16 kValues[] = {0, kFull, -kFull, kFull / 2, -kFull / 2, 0};
  return kValues[roll % 6];
}

}  // namespace

// Every choice comes from random_, so the same seed and settings give the same run only if each
// Act call happens once per frame, in order.
Timeline::Timeline(unsigned seed, int cycleFrames, int settleFrames, std::vector<std::string> levels,
                   std::string quietLevel)
    : random_(seed),
      cycleFrames_(cycleFrames),
      settleFrames_(settleFrames),
      levels_(std::move(levels)),
      quietLevel_(std::move(quietLevel)) {}

Timeline::~Timeline() = default;

// With cycleFrames 1000 and settleFrames 100, frame 2345 has position 345 and cycleEnd 2900. Frame
// 2900 settles, frames 2901 to 2999 do nothing, and 2999 is the checkpoint.
void Timeline::Act(int frame) {
  if (frame == 0) {
    EXPECT_TRUE(StartPads());
    for (auto& pad : pads_) pad = std::make_unique<pad_test::VirtualPad>();
    Messages().PostMessage("LoadShaders");
    Messages().PostMessage("ChangeResolution", MakeAbstractPointer(std::string("320x180")));
  }
  // Releases input that is due before anything new is pressed, so a key never goes up in the same
  // frame it would be pressed again.
  ReleaseDue(frame, false);
  const int position = frame % cycleFrames_;
  const int cycleEnd = frame - position + cycleFrames_ - settleFrames_;
  // A cycle's first frame resets the hold, picks a level and starts a 60-frame Play segment. It
  // then returns, so that frame gets no input.
  if (position == 0) {
    // A new cycle: the soak script may make objects again, in a level of the timeline's choice.
    *ResolveGlobal("SoakHold") = 0.0;
    SwitchLevel(levels_[Roll(static_cast<int>(levels_.size()))]);
    segment_ = Segment::Play;
    segmentStart_ = frame;
    segmentEnd_ = frame + 60;
    return;
  }
  if (frame == cycleEnd) return Settle();
  if (frame > cycleEnd) return;
  // A new segment starts before this frame's input, so the input follows the new segment's kind.
  if (frame >= segmentEnd_) StartSegment(frame, cycleEnd);
  // A script save can happen in the quiet margins too; only the settle frames are free of saves.
  if (OneIn(250)) SaveScriptAgain();
  if (frame < segmentStart_ + kQuietMargin || frame >= segmentEnd_ - kQuietMargin) return;
  if (segment_ == Segment::Play) {
    Play(frame);
  } else {
    WalkMenu(frame);
  }
}

// Checks by the hash of the name, then returns the new or existing value's handle, which callers
// write through.
DataHandle<double> Timeline::ResolveGlobal(const std::string& name) {
  DataHandle<Database> globals = Root().GetHandle<Database>(KeyId(KEY_GlobalVariables));
  if (!globals->Holds<double>(HashValue(name.c_str()))) return globals->Add<double>(0.0, name);
  return globals->GetHandle<double>(name);
}

// Everything still held is released so nothing carries over between segments. A segment lasts 120
// to 479 frames, cut off at cycleEnd. A kind of 0–4 gives a menu (1 in 4) and 14–19 gives a
// switch, so a menu segment never switches level.
void Timeline::StartSegment(int frame, int cycleEnd) {
  // A menu segment ends with its menus closed and the game running again.
  if (segment_ == Segment::Menu) CloseMenuAndResume();
  ReleaseDue(frame, true);
  segmentStart_ = frame;
  segmentEnd_ = std::min(cycleEnd, frame + 120 + Roll(360));
  const int kind = Roll(20);
  segment_ = kind < 5 ? Segment::Menu : Segment::Play;
  if (kind >= 14) SwitchLevel(levels_[Roll(static_cast<int>(levels_.size()))]);
  if (segment_ == Segment::Menu) OpenMenu();
}

// Only sets the next level and counts it; choosing the current level still counts as a switch.
void Timeline::SwitchLevel(const std::string& level) {
  *Root().GetHandle<std::string>(KeyId(KEY_NextLevel)) = level;
  ++activity_.levelSwitches;
}

// Each roll is drawn in a fixed order; adding, removing or reordering one changes every later
// choice for a given seed.
void Timeline::Play(int frame) {
  for (int pad = 0; pad < 4; ++pad) {
    pad_test::VirtualPad& device = *pads_[pad];
    if (OneIn(25)) {
      device.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, RandomAxis(Roll(6)));
      device.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, RandomAxis(Roll(6)));
    }
    if (OneIn(150)) device.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, RandomAxis(Roll(6)));
    if (OneIn(80)) PressButton(frame, pad, SDL_CONTROLLER_BUTTON_X, 4);
    // OneIn is rolled before the menu check, so the random sequence does not depend on menu state.
    if (OneIn(100) && SelectingIsHarmless()) PressButton(frame, pad, SDL_CONTROLLER_BUTTON_A, 4);
    if (OneIn(300)) PressButton(frame, pad, OneIn(2) ? SDL_CONTROLLER_BUTTON_Y : SDL_CONTROLLER_BUTTON_DPAD_LEFT, 3);
    if (OneIn(200)) {
      device.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kFull);
      // The trigger is held 6 frames; its release is stored with the trigger-encoded control.
      releases_.push_back({frame + 6, pad, kTriggerControl + SDL_CONTROLLER_AXIS_TRIGGERRIGHT});
    }
  }
  static const SDL_Keycode kArrows[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
  // An arrow key is held 5 to 39 frames.
  if (OneIn(30)) PressKey(frame, kArrows[Roll(4)], 5 + Roll(35));
  if (OneIn(120)) PressKey(frame, SDLK_SPACE, 4);
  if (OneIn(120)) PressKey(frame, SDLK_x, 4);
  if (OneIn(400) && SelectingIsHarmless()) PressKey(frame, SDLK_RETURN, 3);
  const std::uint32_t window = SDL_GetWindowID(game_scenario::MainWindow());
  // Coordinates fall within the 320x180 resolution requested at frame 0.
  if (OneIn(60)) sdl_events::Push(sdl_events::Motion(window, Roll(320), Roll(180)));
  if (OneIn(300)) sdl_events::Push(sdl_events::Wheel(window, OneIn(2) ? 1 : -1, 1.0f, Roll(320), Roll(180)));
  if (OneIn(200)) {
    const int x = Roll(320);
    const int y = Roll(180);
    sdl_events::Push(sdl_events::Button(window, true, SDL_BUTTON_LEFT, x, y));
    sdl_events::Push(sdl_events::Button(window, false, SDL_BUTTON_LEFT, x, y));
  }
}

// Each of the five ways is equally likely. Escape and Start presses are timed from segmentStart_,
// so they go up at the first Act at or after segmentStart_ + 3.
void Timeline::OpenMenu() {
  ++activity_.menuOpenings;
  MessageHandler& bus = Messages();
  switch (Roll(5)) {
    case 0: bus.PostMessage(msg::GotoMenuMsg, "MainMenu"); break;
    case 1: bus.PostMessage(msg::GotoMenuMsg, "PauseMenu"); break;
    case 2: bus.PostMessage(msg::TogglePauseMsg); break;
    // The pause keys of the arenas' scripts: Escape, or Start on a pad.
    case 3: PressKey(segmentStart_, SDLK_ESCAPE, 3); break;
    default: PressButton(segmentStart_, Roll(4), SDL_CONTROLLER_BUTTON_START, 3); break;
  }
}

void Timeline::WalkMenu(int frame) {
  static const SDL_Keycode kWalkKeys[] = {SDLK_UP, SDLK_DOWN};
  if (OneIn(20)) PressKey(frame, kWalkKeys[Roll(2)], 3);
  if (OneIn(20))
    PressButton(frame, Roll(4), OneIn(2) ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3);
  if (OneIn(40)) {
    pad_test::VirtualPad& device = *pads_[Roll(4)];
    // Stick deflections are not queued for release; they stay until a later roll or Settle centres
    // them.
    device.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, OneIn(2) ? kFull : -kFull);
    device.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
  }
  if (OneIn(150)) Messages().PostMessage(msg::PrevMenuMsg);
  if (OneIn(200)) PressKey(frame, OneIn(2) ? SDLK_ESCAPE : SDLK_c, 3);
  if (OneIn(200)) PressButton(frame, Roll(4), SDL_CONTROLLER_BUTTON_B, 3);
  // May open a menu on top of the one being walked.
  if (OneIn(250)) OpenMenu();
}

void Timeline::CloseMenuAndResume() {
  Messages().PostMessage(msg::CloseMenus);
  // Toggles only when paused, so the toggle never pauses a running game.
  if (GamePaused()) Messages().PostMessage(msg::TogglePauseMsg);
}

// Counted as a reload either way. On the Soak branch, every "local SEED = digits" match becomes
// the next number, starting at 2.
void Timeline::SaveScriptAgain() {
  ++activity_.reloads;
  if (OneIn(2)) {
    const std::string path = "Scripts/Soak.lua";
    const std::string text = std::regex_replace(ReadText(path), std::regex("local SEED = [0-9]+"),
                                                "local SEED = " + std::to_string(++soakVersion_));
    WorkingFolder::Write(path, text);
    return;
  }
  const std::string path = kGameScripts[Roll(static_cast<int>(std::size(kGameScripts)))];
  WorkingFolder::Write(path, ReadText(path));
}

// Closes menus, releases all held input (the frame is ignored when all is true), centres the
// sticks, holds the soak script, then switches to the quiet level.
void Timeline::Settle() {
  if (segment_ == Segment::Menu) CloseMenuAndResume();
  segment_ = Segment::Play;
  ReleaseDue(0, true);
  for (auto& pad : pads_) {
    for (SDL_GameControllerAxis axis :
         {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX})
      pad->SetAxis(axis, 0);
  }
  *ResolveGlobal("SoakHold") = 1.0;
  SwitchLevel(quietLevel_);
}

// The pad index must be 0–3; the release is due frame + frames later.
void Timeline::PressButton(int frame, int pad, SDL_GameControllerButton button, int frames) {
  pads_[pad]->SetButton(button, true);
  releases_.push_back({frame + frames, pad, button});
  ++activity_.padPresses;
}

void Timeline::PressKey(int frame, SDL_Keycode key, int frames) {
  Key(true, key);
  releases_.push_back({frame + frames, -1, key});
  ++activity_.keyPresses;
}

// Entries with frame greater than the current one are kept; those equal to it are released. With
// all set, every entry is released.
void Timeline::ReleaseDue(int frame, bool all) {
  std::vector<Release> kept;
  for (const Release& release : releases_) {
    if (!all && release.frame > frame) {
      kept.push_back(release);
    } else if (release.pad < 0) {
      Key(false, release.control);
    } else if (release.control >= kTriggerControl) {
      pads_[release.pad]->SetTrigger(static_cast<SDL_GameControllerAxis>(release.control - kTriggerControl), 0);
    } else {
      pads_[release.pad]->SetButton(static_cast<SDL_GameControllerButton>(release.control), false);
    }
  }
  releases_.swap(kept);
}

// Passes both the keycode and its scancode, as SDL looks it up.
void Timeline::Key(bool down, SDL_Keycode key) { game_scenario::Key(down, key, SDL_GetScancodeFromKey(key)); }

bool Timeline::SelectingIsHarmless() const { return !MenuSystem::Get().IsOpen() && !GamePaused(); }

}  // namespace soak
