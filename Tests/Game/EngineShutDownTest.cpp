// The six systems of the game in-process, through a scripted level switch and shut-down: every
// pooled block comes back, every Lua state is closed without its "End", and the driver reported
// no error.
#include "Core/Bootstrapper/Main.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Support/EngineRunHooks.h"
#include "Support/GpuErrorCheck.h"
#include "Support/WorkingFolder.h"

namespace {

TEST(EngineShutDownTest, EveryPooledBlockComesBackAfterALevelSwitchAndShutDown) {
  // The game's own working folder (effects, loading screen) with the scenario's levels and scripts.
  WorkingFolder folder(HP_GAME_FOLDER);
  std::filesystem::copy(std::string(std::getenv("HP_FIXTURES")) + "/Scenario", folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  GpuErrorWatch gpuErrors;
  EngineHooks hooks;
  engine_run::UseRunHooks(hooks);

  testing::internal::CaptureStdout();
  const int result = RunEngine(hooks);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 0) << printed;
  EXPECT_LE(engine_run::turns, engine_run::kTurnLimit) << "the scripts never ended the game:\n" << printed;

  // The run went where the scripts lead it, every system taking part.
  for (const char* line : {"Splash Start", "Splash asks for the arena", "Splash End", "Crate Start", "Arena Start",
                           "Crate heard ring at 5", "Crate touches Floor", "Arena ends the game"}) {
    EXPECT_NE(printed.find(std::string(line) + "\n"), std::string::npos) << line << " missing from:\n" << printed;
  }
  ASSERT_TRUE(engine_run::poolsChecked);
  EXPECT_EQ(engine_run::blocksLeft, 0u) << "blocks never given back:\n" << printed;
  // The states still open at the end are closed with the scripting system, without their "End":
  // after the script that ends the game, only the systems' phase lines are printed.
  EXPECT_EQ(engine_run::statesLeft, 0u) << "Lua states never closed";
  const std::string ending = "Arena ends the game\n";
  const std::size_t ended = printed.rfind(ending);
  ASSERT_NE(ended, std::string::npos) << printed;
  std::string phases;
  // clang-format off
  for (const char* phase : {"Exit", "Unload"})
    for (const char* system : {"AI", "Physics", "Networking", "Graphics", "Audio", "Input"})
      phases += std::string(phase) + system + "\n";
  // clang-format on
  EXPECT_EQ(printed.substr(ended + ending.size()), phases);
  gpuErrors.Check();
}

}  // namespace
