// Test support: the game's folder with the renderer's lit level as its first level, edited before or during a run of
// the executable.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Support/WorkingFolder.h"

namespace fixture_level {

// The first level the executable loads, in the working folder.
inline constexpr const char* kLevelPath = "Assets/Levels/SplashScreens.xml";
inline constexpr const char* kArchetypesPath = "Assets/GameObjects/Archetypes.xml";

// A script that does nothing, for objects whose script only has to run.
inline constexpr const char* kIdleScript = "function Start() end\nfunction Update() end\nfunction End() end\n";

// A level script's Start that loads the scene effects at a small render size, so the level's
// objects are drawn, cheaply, under the software renderer.
inline constexpr const char* kSceneStart =
    "function Start()\n"
    "  Send('LoadShaders')\n"
    "  Send('ChangeResolution', '640x360')\n"
    "end\n";

// What a maker script becomes once its level is edited on disk: it loads the level again, once.
inline constexpr const char* kLoadAgainScript =
    "asked = false\n"
    "function Start() end\n"
    "function Update()\n"
    "  if not asked then\n"
    "    asked = true\n"
    "    SetData('NextLevel', 'SplashScreens')\n"
    "  end\n"
    "end\n"
    "function End() end\n";

// The edited level's own script: a few frames, then the end of the game.
inline constexpr const char* kAfterScript =
    "frame = 0\n"
    "function Start() end\n"
    "function Update()\n"
    "  frame = frame + 1\n"
    "  if frame == 20 then\n"
    "    SayHey(' done')\n"
    "    Send('ExitGameMSG')\n"
    "  end\n"
    "end\n"
    "function End() end\n";

inline std::string Read(const std::string& path) {
  std::stringstream read;
  read << std::ifstream(path).rdbuf();
  return read.str();
}

// Copies the lit fixture level over the first level of the working folder (a copy of the game's).
inline void Install() {
  std::filesystem::copy(HP_RENDERER_LEVEL, ".",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// `level` with `objects` added after its own objects, just before its component lists.
inline std::string WithObjects(std::string level, const std::string& objects) {
  const std::size_t listsAt = level.find("<Database name=\"ComponentLists\">");
  const std::size_t objectsEnd = level.rfind("</Database>", listsAt);
  EXPECT_NE(listsAt, std::string::npos);
  EXPECT_NE(objectsEnd, std::string::npos);
  if (listsAt == std::string::npos || objectsEnd == std::string::npos) return level;
  return level.insert(objectsEnd, objects + "\n");
}

// Adds the archetype objects `archetypes` to the game's archetypes file.
inline void AddArchetypes(const std::string& archetypes) {
  std::string text = Read(kArchetypesPath);
  const std::size_t end = text.rfind("</Database>");
  ASSERT_NE(end, std::string::npos);
  text.insert(end, archetypes + "\n");
  WorkingFolder::Write(kArchetypesPath, text);
}

}  // namespace fixture_level
