// The screens' definition: exactly the splash, title and loading screens' names, compared exactly.
#include "Core/Levels/ScreenLevels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

struct NameCase {
  std::string level;
  bool screen;
};

TEST(ScreenLevelsTest, ExactlyTheThreeScreensAreScreens) {
  using namespace std::string_literals;
  // clang-format off
  const NameCase cases[] = {
      {"SplashScreens", true}, {"LevelTitleScreen", true}, {"LoadingScreen", true},
      // The game's own levels and the state before the first level.
      {"Garden/Courtyard", false}, {"Garden/Orchard", false}, {"", false},
      // Near misses a level file or a script could name: case, a prefix, a suffix, a space, a NUL.
      {"loadingscreen", false}, {"LOADINGSCREEN", false}, {"SplashScreen", false}, {"TitleScreen", false},
      {"LoadingScreen2", false}, {"MyLevelTitleScreen", false}, {"LoadingScreen ", false},
      {" SplashScreens", false}, {"LevelTitleScreen\0"s, false},
  };
  // clang-format on
  for (const NameCase& c : cases) EXPECT_EQ(levels::IsScreenLevel(c.level), c.screen) << '"' << c.level << '"';
}

// Of the game's level files, the screens are exactly the three names: a misspelt name would
// match none, and so would leave its screen treated as a level in play.
TEST(ScreenLevelsTest, TheGameHasEachScreenAsALevelFile) {
  const char* source = std::getenv("HP_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ctest sets HP_SOURCE_DIR to the source tree";
  const std::filesystem::path folder = std::filesystem::path(source) / "Game/Assets/Levels";
  std::set<std::string> screens;
  unsigned levelCount = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (file.path().extension() != ".xml") continue;
    ++levelCount;
    const std::string level = file.path().lexically_relative(folder).replace_extension().generic_string();
    if (levels::IsScreenLevel(level)) screens.insert(level);
  }
  EXPECT_EQ(screens, (std::set<std::string>{std::string(levels::kSplashScreens), std::string(levels::kLevelTitleScreen),
                                            std::string(levels::kLoadingScreen)}));
  EXPECT_GT(levelCount, screens.size()) << "the game has levels in play besides the screens";
}

}  // namespace
