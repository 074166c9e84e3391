// The six systems of the game in-process, through a scripted level switch and shut-down: every
// pooled block comes back and the driver reported no error.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/MemoryManager.h"
#include "Support/GpuErrorCheck.h"
#include "Support/WorkingFolder.h"

namespace {

// Ends a run that the scenario's scripts failed to end, instead of waiting for the test timeout.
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

TEST(EngineShutDownTest, EveryPooledBlockComesBackAfterALevelSwitchAndShutDown) {
  // The game's own working folder (effects, loading screen) with the scenario's levels and scripts.
  WorkingFolder folder(HP_GAME_FOLDER);
  std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Scenario", folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  GpuErrorWatch gpuErrors;
  EngineHooks hooks;
  hooks.peekMessage = &PeekWithLimit;
  hooks.sleep = [](std::uint32_t) {};
  hooks.beforePoolsReleased = &CountBlocksLeft;

  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 0) << printed;
  EXPECT_LE(gTurns, 5000) << "the scripts never ended the game:\n" << printed;

  // The run went where the scripts lead it, every system taking part.
  for (const char* line : {"Splash Start", "Splash asks for the arena", "Splash End", "Crate Start", "Arena Start",
                           "Crate heard ring at 5", "Crate touches Floor", "Arena ends the game"}) {
    EXPECT_NE(printed.find(std::string(line) + "\n"), std::string::npos) << line << " missing from:\n" << printed;
  }
  ASSERT_TRUE(gPoolsChecked);
  EXPECT_EQ(gBlocksLeft, 0u) << "blocks never given back:\n" << printed;
  gpuErrors.Check();
}

}  // namespace
