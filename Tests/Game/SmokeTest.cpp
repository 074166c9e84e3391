// The real executable in a copy of the game's working folder: starts, runs, ends cleanly on SIGINT
// or SIGTERM, and ends on a second of them while a script never lets its frame finish.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <ostream>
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

// SIGINT (Ctrl+C in a terminal) and SIGTERM count together: the first asks for a clean quit, the
// second ends the game at once with 128 + its number.
struct SignalCase {
  const char* name;
  std::vector<int> signals;  // sent in turn
  int status;                // the game's exit status
};

std::string CaseName(const testing::TestParamInfo<SignalCase>& info) { return info.param.name; }
// Names the case in the test's listing, in place of its bytes.
void PrintTo(const SignalCase& signalCase, std::ostream* out) { *out << signalCase.name; }

class GameSmokeTest : public testing::TestWithParam<SignalCase> {};

TEST_P(GameSmokeTest, StartsRunsAndEndsCleanlyOnASignal) {
  WorkingFolder folder(HP_GAME_FOLDER);
  GameProcess game;
  // A start-up under AddressSanitizer on a loaded machine has taken longer than 45 s. The waits
  // below add up to less than the test's 120 s timeout, so a slow start fails here, with this
  // test's own message, rather than being killed by the timeout.
  ASSERT_TRUE(game.WaitForLine("StartInput", kStartSeconds)) << "the game did not start";
  // Let it run some frames (and its first level switch) before asking it to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int signal : GetParam().signals) game.Signal(signal);
  EXPECT_EQ(game.WaitForExit(kExitSeconds), GetParam().status);

  std::vector<std::string> expected;
  // clang-format off
  for (const char* phase : {"Load", "Start", "Exit", "Unload"})
    for (const char* system : {"AI", "Physics", "Networking", "Graphics", "Audio", "Input"})
      if (std::string(phase) + system != "StartAudio") expected.push_back(std::string(phase) + system);  // audio starts silently
  // clang-format on
  EXPECT_EQ(PhaseLines(game.Lines()), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Running, GameSmokeTest, testing::Values(
    SignalCase{"Terminate", {SIGTERM}, 0},
    SignalCase{"Interrupt", {SIGINT}, 0}), &CaseName);
// clang-format on

class GameStuckSmokeTest : public testing::TestWithParam<SignalCase> {};

TEST_P(GameStuckSmokeTest, ASecondSignalEndsAGameStuckInAScript) {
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
  // The first asks the frame loop to quit, which it never reaches again: the game runs on until
  // the second ends it.
  const std::vector<int>& signals = GetParam().signals;
  for (std::size_t i = 0; i + 1 < signals.size(); ++i) {
    game.Signal(signals[i]);
    ASSERT_EQ(game.WaitForExit(0.3), -1) << "the signal before the last ended the game";
  }
  game.Signal(signals.back());
  EXPECT_EQ(game.WaitForExit(5.0), GetParam().status);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Stuck, GameStuckSmokeTest, testing::Values(
    SignalCase{"TerminateTwice", {SIGTERM, SIGTERM}, 128 + SIGTERM},
    SignalCase{"InterruptTwice", {SIGINT, SIGINT}, 128 + SIGINT},
    SignalCase{"InterruptThenTerminate", {SIGINT, SIGTERM}, 128 + SIGTERM},
    SignalCase{"TerminateThenInterrupt", {SIGTERM, SIGINT}, 128 + SIGINT}), &CaseName);
// clang-format on

}  // namespace
