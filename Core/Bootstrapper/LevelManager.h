// The level manager: loads, switches and unloads levels read from Assets/Levels, announcing each step.
#pragma once

#include <string>

#include "Core/DataHandle.h"

class Database;

// State lives in root "CurrentLevel" and "NextLevel": writing a name into "NextLevel" requests a
// switch, carried out by the next Update through "LoadingScreen". Every step is sent at once.
class LevelManager {
 public:
  // Adds root "NextLevel" and "CurrentLevel" (both empty) and keeps their handles.
  LevelManager();
  // Removes root "CurrentLevel" and "NextLevel".
  ~LevelManager();
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  // Adds root "Levels" and requests "SplashScreens" for the first frame.
  void Start();
  // Carries out a pending switch: deliver, switch to "LoadingScreen", deliver, one systems update
  // with dt 16.0, switch to the requested level. A name leading outside the Levels folder is
  // refused with a printed line.
  void Update();
  // One switch from root "CurrentLevel" to root "NextLevel" (a reload when they are equal).
  void SwitchLevel();
  // Reads "Assets/Levels/" + name + ".xml" into Levels.<name> with its announcements.
  void LoadLevel(const std::string& name);
  // Makes Levels.<name> and fills it from `path`, announcing "LevelInitialize", one
  // "msgLevelObjectCreated" per object and "LevelInitializeComplete"; unpauses the game. An object
  // the file gives twice is printed with the level's name; the later one is kept.
  void LoadLevelFromFile(const std::string& name, const std::string& path);
  // A new empty Levels.<name> (replacing one of that name); null when it could not be made.
  Database* CreateLevelDatabase(const std::string& name);
  // Sends "msgLevelObjectCreated" for every sub-database of Levels.<name>.GameObjects.
  void AnnounceLevelObjects(const std::string& name);
  // Sends "UnloadLevel"(name) and removes Levels.<name>; prints a line when there is none.
  void UnloadLevel(const std::string& name);
  // Sends "UnloadAllLevels" at once (shut-down).
  void UnloadAllLevels();

 private:
  DataHandle<std::string> dhCurrentLevel_;
  DataHandle<std::string> dhNextLevel_;
};

// True when `name` could name a level file under Assets/Levels (no ".." segment, not absolute).
bool IsSafeLevelName(const std::string& name);
