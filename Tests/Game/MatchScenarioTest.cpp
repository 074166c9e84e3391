// A match on the Courtyard played in-process by the game's own scripts with the real scripting,
// physics, audio and input systems: two virtual pads and the keyboard follow a frame-indexed
// timeline on a clock that moves exactly 1/60 s per frame, and the scripts' printed trace is the
// oracle.
#include "Core/Bootstrapper/Main.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "AI/AILibraryInterface.h"
#include "Audio/AudioLibraryInterface.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/PerformanceCounter.h"
#include "Input/InputLibraryInterface.h"
#include "Physics/PhysicsLibraryInterface.h"
#include "Platform/Pads/Pads.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Support/SdlEvents.h"
#include "Support/VirtualPadFixture.h"
#include "Support/WorkingFolder.h"

namespace {

using Lines = std::vector<std::string>;
using pad_test::VirtualPad;

constexpr char kArena[] = "Garden/Courtyard";
constexpr int kLastFrame = 1100;    // frames of the arena after which the run ends
constexpr int kFrameLimit = 3000;   // frames in all, should the arena never come

// The clock the engine reads: it moves 1/60 s at every frame and at nothing else.
std::int64_t gMicroseconds = 0;
std::int64_t FakeCount() { return gMicroseconds; }
std::int64_t FakeFrequency() { return 1000000; }

// One step of the timeline: at the arena's frame `frame`, `act` changes a device.
struct Step {
  int frame;
  std::function<void()> act;
};

struct Scenario {
  std::unique_ptr<VirtualPad> pads[2];
  std::vector<Step> steps;
  std::size_t next = 0;
  int frames = 0;       // frames run
  int arenaFrame = -1;  // frames since the arena became the current level
};
Scenario* gScenario = nullptr;

bool ArenaIsCurrent() {
  Database& root = Root();
  const unsigned key = KeyId(KEY_CurrentLevel);
  return root.GetType(key) == META_STRING && *root.GetHandle<std::string>(key) == kArena;
}

std::uint32_t MainWindowId() {
  return SDL_GetWindowID(GetSdlWindow(*Root().GetHandle<HWND>("MainWindowHandle")));
}

void Key(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
  sdl_events::Push(sdl_events::Key(MainWindowId(), down, sym, scancode));
}

// Window messages pass as usual; a turn without one is a frame: the clock moves, the timeline's
// steps for that frame act (pads at once, keys through the queue before the next frame's read).
bool TimelinePeek(MSG* msg) {
  if (PeekMessage(msg)) return true;
  Scenario& s = *gScenario;
  if (++s.frames == 1) {
    EXPECT_TRUE(StartPads());
    s.pads[0] = std::make_unique<VirtualPad>();
    s.pads[1] = std::make_unique<VirtualPad>();
  }
  if (s.arenaFrame >= 0 || ArenaIsCurrent()) ++s.arenaFrame;
  while (s.next < s.steps.size() && s.steps[s.next].frame <= s.arenaFrame) s.steps[s.next++].act();
  if (s.arenaFrame >= kLastFrame || s.frames >= kFrameLimit) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  gMicroseconds += 16667;
  return false;
}

// The lines the game's scripts print, in order.
Lines ScriptTrace(const std::string& printed) {
  static const std::regex traced("^(Match|Potato|Player|Missile|PowerUp|Explosion|Pause).*");
  Lines lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, traced)) lines.push_back(line);
  return lines;
}

// Lines that report a fault in a script, a level, an archetype or a request.
Lines Complaints(const std::string& printed) {
  static const std::regex complaint(
      ".*(LUA ERR|Error executing|No FileName|Invalid script|Missing|ignored|refused|Attempt to|Wrong number|Can't send|"
      "not found|failed|Failed).*");
  Lines lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, complaint)) lines.push_back(line);
  return lines;
}

std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class MatchScenarioTest : public ::testing::Test {
 protected:
  MatchScenarioTest() : folder_(HP_GAME_FOLDER) {
    std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Match", folder_.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    previousCounter_ = SetPerformanceCounterSource({&FakeCount, &FakeFrequency});
    gScenario = &scenario_;
    hooks_.peekMessage = &TimelinePeek;
    hooks_.sleep = [](std::uint32_t) {};
    // Everything the match needs; the renderer draws nothing the scripts read.
    hooks_.createSystems = [] {
      return SystemList{new AIInterface, new PhysicsInterface, new AudioInterface, new InputInterface};
    };
  }
  ~MatchScenarioTest() override {
    gScenario = nullptr;
    SetPerformanceCounterSource(previousCounter_);
  }

  // Shortens the arena's match and fuse so that the run stays short.
  void SetArenaTimes(int matchSeconds, int fuseSeconds) {
    const std::string path = std::string("Assets/Levels/") + kArena + ".xml";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string level = text.str();
    for (const auto& [key, seconds] : {std::pair{"MatchSeconds", matchSeconds}, std::pair{"FuseSeconds", fuseSeconds}}) {
      const std::string element = std::string("<double name=\"") + key + "\">";
      level = std::regex_replace(level, std::regex(element + "[0-9.]+</double>"), element + std::to_string(seconds) + "</double>");
    }
    WorkingFolder::Write(path, level);
  }

  VirtualPad& Pad(int n) { return *scenario_.pads[n]; }
  void At(int frame, std::function<void()> act) { scenario_.steps.push_back({frame, std::move(act)}); }
  void Stick(int frame, int pad, Sint16 x, Sint16 y) {
    At(frame, [this, pad, x, y] {
      Pad(pad).SetAxis(SDL_CONTROLLER_AXIS_LEFTX, x);
      Pad(pad).SetAxis(SDL_CONTROLLER_AXIS_LEFTY, y);
    });
  }
  void Press(int frame, int pad, SDL_GameControllerButton button) {
    At(frame, [this, pad, button] { Pad(pad).SetButton(button, true); });
    At(frame + 4, [this, pad, button] { Pad(pad).SetButton(button, false); });
  }
  void Hold(int frame, int frames, SDL_Keycode sym, SDL_Scancode scancode) {
    At(frame, [sym, scancode] { Key(true, sym, scancode); });
    At(frame + frames, [sym, scancode] { Key(false, sym, scancode); });
  }

  std::string Run() {
    testing::internal::CaptureStdout();
    const int result = RunEngine(hooks_);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << printed;
    EXPECT_EQ(scenario_.arenaFrame, kLastFrame) << "the arena never came:\n" << printed;
    return printed;
  }

  WorkingFolder folder_;
  Scenario scenario_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
};

constexpr Sint16 kFull = 32767;

TEST_F(MatchScenarioTest, PotatoPassesPowerUpMissileExplosionAndTheClockEndTheMatch) {
  SetArenaTimes(17, 8);
  Stick(30, 1, -kFull, 0);  // Player1 walks left, in front of Player0
  Stick(86, 1, 0, 0);
  Press(100, 0, SDL_CONTROLLER_BUTTON_X);  // Player0 throws at it
  Stick(110, 0, 0, -kFull);                // and walks up until the potato touches it
  Stick(150, 0, 0, 0);
  Hold(160, 33, SDLK_RIGHT, SDL_SCANCODE_RIGHT);  // then, on the keyboard, to the speed power-up
  Hold(195, 60, SDLK_UP, SDL_SCANCODE_UP);
  Press(270, 1, SDL_CONTROLLER_BUTTON_A);  // Player1, no longer stunned, jumps
  // The fuse runs out at 8 s (frame 480), the next round starts at 10 s, the clock ends at 17 s;
  // then the pause keys, which the match no longer needs.
  Hold(1040, 4, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  Press(1050, 1, SDL_CONTROLLER_BUTTON_START);

  const std::string printed = Run();
  EXPECT_EQ(Joined(ScriptTrace(printed)), Joined({
                                               "Match of 2 players: 17 s, fuse 8 s",
                                               "Potato given to Player0",
                                               "Player0 throws Missile00",
                                               "Missile00 hits Player1",
                                               "Player1 is stunned by Missile00",
                                               "Potato passes from Player0 to Player1",
                                               "Player0 takes PowerUp0 (speed)",
                                               "Player1 jumps",
                                               "Potato explodes on Player1",
                                               "Explosion0 goes off",
                                               "Potato given to Player0",        // round 2 at 10 s
                                               "Player0 power-up wears off",     // 6 s after it was taken
                                               "PowerUp0 is back",               // 8 s after it was taken
                                               "Match over",
                                               "Player0 wins (Player0, 0 lost): 1 matches won",
                                               "Pause asked from the keyboard",
                                               "Pause asked from pad 1",
                                           }))
      << printed;
  EXPECT_EQ(Joined(Complaints(printed)), "");

  // The explosion shook the loser's pad, and the shaking stopped.
  const auto& rumbles = Pad(1).Rumbles();
  bool shook = false;
  for (const auto& [low, high] : rumbles) shook = shook || (low > 0 && high > 0);
  EXPECT_TRUE(shook);
  ASSERT_FALSE(rumbles.empty());
  EXPECT_EQ(rumbles.back(), (std::pair<Uint16, Uint16>{0, 0}));
  for (const auto& [low, high] : Pad(0).Rumbles()) EXPECT_EQ(low + high, 0) << "the winner's pad never shook";
}

}  // namespace
