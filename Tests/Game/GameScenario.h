// Test support for the game's scenarios: a clock that moves exactly 1/60 s per frame, synthetic
// keys for the main window, the printed lines of a run, and an arena's match and fuse lengths.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Support/SdlEvents.h"
#include "Support/WorkingFolder.h"

namespace game_scenario {

using Lines = std::vector<std::string>;

// The clock the engine reads (through SetPerformanceCounterSource): it moves only by NextFrame.
inline std::int64_t gMicroseconds = 0;
inline std::int64_t FakeCount() { return gMicroseconds; }
inline std::int64_t FakeFrequency() { return 1000000; }
inline void NextFrame() { gMicroseconds += 16667; }

inline SDL_Window* MainWindow() {
  DataHandle<HWND> window = Root().GetHandle<HWND>("MainWindowHandle");
  return window.IsValid() ? GetSdlWindow(*window) : nullptr;
}

// A key going down or up in the main window, read at the next poll.
inline void Key(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
  sdl_events::Push(sdl_events::Key(SDL_GetWindowID(MainWindow()), down, sym, scancode));
}

// The printed lines that match `pattern`, in order.
inline Lines Matching(const std::string& printed, const std::regex& pattern) {
  Lines lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);)
    if (std::regex_match(line, pattern)) lines.push_back(line);
  return lines;
}

// The lines the game's scripts print, each starting with the name of what it is about.
inline Lines ScriptTrace(const std::string& printed) {
  return Matching(printed, std::regex("^(Splash|Title|Options|Lobby|Teams|Match|Potato|Player|Missile|PowerUp|"
                                      "Explosion|Pause).*"));
}

// Lines that report a fault in a script, a level, an archetype, a request, a sprite or the
// renderer, refuse a level object's content (`Area: object "X" in level "L": ...`, or a level's
// own: `Area: level "L": ...`), say a file named by content cannot be used (`... cannot be opened
// (named by ...)`) or a number in a file does not read; the scripts' own lines (which may say that
// a start was refused) are not faults.
inline Lines Complaints(const std::string& printed) {
  const Lines script = ScriptTrace(printed);
  Lines complaints;
  for (const std::string& line : Matching(
           printed, std::regex(".*(LUA ERR|Error executing|No FileName|Invalid script|Missing|ignored|refused|"
                               "Attempt to|Wrong number|Can't send|not found|another type|skipped|not compiled|"
                               "[Ff]ailed|GL error|SpriteManager:|SetData:|cannot|could not|\\(named by|does not read|"
                               "is missing|is not read).*|"
                               "[A-Za-z0-9]+: (object|level) \"[^\"]*\"[^:]*: .*")))
    if (std::find(script.begin(), script.end(), line) == script.end()) complaints.push_back(line);
  return complaints;
}

inline std::string Joined(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Shortens the match and fuse of the arena "Assets/Levels/<arena>.xml" of the working folder (its
// level values "MatchSeconds" and "FuseSeconds") so that a run stays short.
inline void SetArenaTimes(const std::string& arena, int matchSeconds, int fuseSeconds) {
  const std::string path = "Assets/Levels/" + arena + ".xml";
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string level = text.str();
  // clang-format off
  for (const auto& [key, seconds] : {std::pair{"MatchSeconds", matchSeconds}, std::pair{"FuseSeconds", fuseSeconds}}) {
    const std::string element = std::string("<double name=\"") + key + "\">";
    level = std::regex_replace(level, std::regex(element + "[0-9.]+</double>"), element + std::to_string(seconds) + "</double>");
  }
  WorkingFolder::Write(path, level);
  // clang-format on
}

}  // namespace game_scenario
