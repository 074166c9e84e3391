// Which levels are the game's screens (splash, title, loading) rather than levels in play.
#pragma once

#include <string_view>

namespace levels {

// The screens' level names, as the content and the level manager spell them.
inline constexpr std::string_view kSplashScreens = "SplashScreens";
inline constexpr std::string_view kLevelTitleScreen = "LevelTitleScreen";
inline constexpr std::string_view kLoadingScreen = "LoadingScreen";

// True for exactly the three screens' names; any other name, the empty one included, is a level
// in play. Compared exactly: a level whose name only begins or ends like a screen's is no screen.
constexpr bool IsScreenLevel(std::string_view level) {
  return level == kSplashScreens || level == kLevelTitleScreen || level == kLoadingScreen;
}

}  // namespace levels
