// The real executable in a copy of the game's working folder: starts, runs, ends on SIGTERM cleanly,
// and ends on a second SIGTERM while a script never lets its frame finish.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

namespace {

using game_process::GameProcess;

constexpr double kStartSeconds = 80.0;
constexpr double kExitSeconds = 30.0;

std::vector<std::string> PhaseLines(const std::vector<std::string>& lines) {
  std::vector<std::string> phases;
  for (const std::string& line : lines) {
    for (const char* phase : {"Load", "Start", "Exit", "Unload"}) {
      if (line.rfind(phase, 0) == 0 && line.find(' ') == std::string::npos) phases.push_back(line);
    }
  }
  return phases;
}

TEST(GameSmokeTest, StartsRunsAndEndsCleanlyOnTerminate) {
  WorkingFolder folder(HP_GAME_FOLDER);
  GameProcess game;
  // A start-up under AddressSanitizer on a loaded machine has taken longer than 45 s. The waits
  // below add up to less than the test's 120 s timeout, so a slow start fails here, with this
  // test's own message, rather than being killed by the timeout.
  ASSERT_TRUE(game.WaitForLine("StartInput", kStartSeconds)) << "the game did not start";
  // Let it run some frames (and its first level switch) before asking it to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(kExitSeconds), 0);

  std::vector<std::string> expected;
  // clang-format off
  for (const char* phase : {"Load", "Start", "Exit", "Unload"})
    for (const char* system : {"AI", "Physics", "Networking", "Graphics", "Audio", "Input"})
      if (std::string(phase) + system != "StartAudio") expected.push_back(std::string(phase) + system);  // audio starts silently
  // clang-format on
  EXPECT_EQ(PhaseLines(game.Lines()), expected);
}

TEST(GameSmokeTest, ASecondTerminateEndsAGameStuckInAScript) {
  WorkingFolder folder(HP_GAME_FOLDER);
  // Straight from the splash to a title screen whose script never returns.
  WorkingFolder::Write("Scripts/Splash.lua",
                       "function Start() SetData('NextLevel', 'LevelTitleScreen') end\n"
                       "function Update() end\nfunction End() end\n");
  WorkingFolder::Write("Scripts/Title.lua",
                       "function Start() end\nfunction Update()\n  print('Title stuck')\n  while true do end\nend\n"
                       "function End() end\n");
  GameProcess game;
  ASSERT_TRUE(game.WaitForLine("Title stuck", kStartSeconds)) << "the title screen never started";
  // The first asks the frame loop to quit, which it never reaches again; the second ends the game.
  game.Signal(SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Signal(SIGTERM);
  EXPECT_EQ(game.WaitForExit(5.0), 128 + SIGTERM);
}

}  // namespace
