// Test support for the matches played in-process on the Garden arenas: a frame-indexed timeline of
// virtual pads and keys on a clock that moves exactly 1/60 s per frame, the systems a match needs,
// and reads of the current level's objects and HUD between frames.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AI/AILibraryInterface.h"
#include "Audio/AudioLibraryInterface.h"
#include "Core/Bootstrapper/Main.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/KnownKeys.h"
#include "Core/PerformanceCounter.h"
#include "Game/GameScenario.h"
#include "Input/InputLibraryInterface.h"
#include "Physics/PhysicsLibraryInterface.h"
#include "Platform/Pads/Pads.h"
#include "Support/VirtualPadFixture.h"
#include "Support/WorkingFolder.h"

namespace match_scenario {

using namespace game_scenario;
using pad_test::VirtualPad;

inline constexpr int kFramesToArena = 600;  // frames before the arena, should it never come

// One step of the timeline: at the arena's frame `frame`, `act` changes a device.
struct Step {
  int frame;
  std::function<void()> act;
};

struct Scenario {
  std::string arena;
  int lastFrame = 0;  // frames of the arena after which the run ends
  int padCount = 2;   // virtual pads plugged in at the start
  std::unique_ptr<VirtualPad> pads[4];
  std::vector<Step> steps;
  std::size_t next = 0;
  int frames = 0;       // frames run
  int arenaFrame = -1;  // frames since the arena became the current level
};
inline Scenario* gScenario = nullptr;

inline bool IsCurrentLevel(const std::string& level) {
  Database& root = Root();
  const unsigned key = KeyId(KEY_CurrentLevel);
  return root.GetType(key) == META_STRING && *root.GetHandle<std::string>(key) == level;
}

// A component of an object of the current level, or an invalid handle.
inline DataHandle<Database> CurrentComponent(const std::string& object, const std::string& component) {
  DataHandle<Database> node = Root().GetHandle<Database>("Levels");
  for (const std::string& name :
       {*Root().GetHandle<std::string>(KeyId(KEY_CurrentLevel)), std::string("GameObjects"), object, component}) {
    if (!node.IsValid() || node->GetType(name) != META_DATABASE) return {};
    node = node->GetHandle<Database>(name);
  }
  return node;
}

// The text of a HUD element of the current level, or "(none)".
inline std::string HudText(const std::string& object) {
  const DataHandle<Database> sprite = CurrentComponent(object, "SpriteHUD");
  if (!sprite.IsValid() || sprite->GetType("Message") != META_STRING) return "(none)";
  return *sprite->GetHandle<std::string>("Message");
}

// Where an object of the current level stands on the floor: x and z, NaN when it is not there.
inline std::pair<double, double> FloorPosition(const std::string& object) {
  const DataHandle<Database> at = CurrentComponent(object, "Transform");
  const auto number = [&at](const char* key) {
    return at.IsValid() && at->GetType(key) == META_DOUBLE ? *at->GetHandle<double>(key) : std::nan("");
  };
  return {number("PositionX"), number("PositionZ")};
}

// Window messages pass as usual; a turn without one is a frame: the clock moves, the timeline's
// steps for that frame act (pads at once, keys through the queue before the next frame's read).
inline bool TimelinePeek(MSG* msg) {
  if (PeekMessage(msg)) return true;
  Scenario& s = *gScenario;
  if (++s.frames == 1) {
    EXPECT_TRUE(StartPads());
    for (int n = 0; n < s.padCount; ++n) s.pads[n] = std::make_unique<VirtualPad>();
  }
  if (s.arenaFrame >= 0 || IsCurrentLevel(s.arena)) ++s.arenaFrame;
  while (s.next < s.steps.size() && s.steps[s.next].frame <= s.arenaFrame) s.steps[s.next++].act();
  if (s.arenaFrame >= s.lastFrame || s.frames >= s.lastFrame + kFramesToArena) {
    *msg = MSG{nullptr, WM_QUIT, 0, 0, 0};
    return true;
  }
  NextFrame();
  return false;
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
    // What the match needs; drawing on llvmpipe would make a whole match too slow for a test.
    hooks_.createSystems = [] {
      return SystemList{new AIInterface, new PhysicsInterface, new AudioInterface, new InputInterface};
    };
  }
  ~MatchScenarioTest() override {
    gScenario = nullptr;
    SetPerformanceCounterSource(previousCounter_);
  }

  // The first level's script: which players take part (ActivePlayer0-3), their teams
  // (PlayerTeam0-3, -1 for none), the scene effects at a small render size, then the arena.
  void Choose(const std::string& arena, const std::vector<int>& active, const std::vector<int>& teams, int lastFrame) {
    scenario_.arena = arena;
    scenario_.lastFrame = lastFrame;
    std::string script =
        "-- Written by the match scenario test.\nlocal asked = false\n"
        "function Start()\n  Send('LoadShaders')\n  Send('ChangeResolution', '640x360')\nend\n"
        "function Update()\n  if asked then return end\n  asked = true\n";
    for (int n = 0; n < 4; ++n) {
      script +=
          "  SetData('GlobalVariables.ActivePlayer" + std::to_string(n) + "', " + std::to_string(active[n]) + ")\n";
      script += "  SetData('GlobalVariables.PlayerTeam" + std::to_string(n) + "', " + std::to_string(teams[n]) + ")\n";
    }
    script += "  SetData('NextLevel', '" + arena + "')\nend\nfunction End() end\n";
    WorkingFolder::Write("Scripts/MatchSetUp.lua", script);
  }

  // Shortens the arena's match and fuse so that the run stays short.
  void SetArenaTimes(int matchSeconds, int fuseSeconds) {
    game_scenario::SetArenaTimes(scenario_.arena, matchSeconds, fuseSeconds);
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
    std::stable_sort(scenario_.steps.begin(), scenario_.steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    testing::internal::CaptureStdout();
    const int result = RunEngine(hooks_);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0) << printed;
    EXPECT_EQ(scenario_.arenaFrame, scenario_.lastFrame) << "the arena never came:\n" << printed;
    return printed;
  }

  WorkingFolder folder_;
  Scenario scenario_;
  EngineHooks hooks_;
  PerformanceCounterSource previousCounter_{};
};

inline constexpr Sint16 kFull = 32767;  // a stick pushed all the way

// Puts an object of the current level at x, z on the floor (the physics takes it from there).
inline void PlaceOnFloor(const std::string& object, double x, double z) {
  const DataHandle<Database> at = CurrentComponent(object, "Transform");
  if (!at.IsValid()) return;
  *at->GetHandle<double>("PositionX") = x;
  *at->GetHandle<double>("PositionZ") = z;
}

}  // namespace match_scenario
