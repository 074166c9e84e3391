// The real executable drawing a lit level headless: loaded through the level manager, one hundred frames, no GL error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Support/GameProcess.h"
#include "Support/WorkingFolder.h"

namespace {

using game_process::GameProcess;

TEST(LevelRunTest, LitLevelDrawsOneHundredFramesWithoutAGlError) {
  WorkingFolder folder(HP_GAME_FOLDER);
  // The fixture's level takes the place of the first level the game loads.
  std::filesystem::copy(HP_RENDERER_LEVEL, folder.path(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  // Mesa reports every GL error on stderr when asked.
  GameProcess game(true, {"MESA_DEBUG=1"});
  EXPECT_TRUE(game.WaitForLine("Hey Guys! 100 frames drawn", 120.0)) << "the level script did not count its frames";
  EXPECT_EQ(game.WaitForExit(60.0), 0);
  int errors = 0;
  for (const std::string& line : game.Lines()) {
    const bool glError =
        line.find("Mesa: User error") != std::string::npos || line.find("GL_INVALID") != std::string::npos;
    const bool engineError =
        line.find("skipped") != std::string::npos || line.find("not compiled") != std::string::npos ||
        line.find("refused") != std::string::npos || line.find("The expression") != std::string::npos;
    if (glError || engineError) ADD_FAILURE() << line;
    errors += glError || engineError;
  }
  EXPECT_EQ(errors, 0);
}

}  // namespace
