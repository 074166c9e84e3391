// Pause and resume, and the way back from a match to the title screen.
#include "AI/GameFlow/PauseFlow.h"

#include <string>

#include "AI/Menu/MenuMessages.h"
#include "AI/Script/DataPath.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

// Levels that are never paused into the pause menu: nothing to return to in them.
bool OpensNoPauseMenu(const std::string& level) {
  return level == "SplashScreens" || level == "LevelTitleScreen" || level == "LoadingScreen";
}

void PostPauseSound() { Messages().PostMessage(msg::PlaySound, "Pause", true, 0.5); }

void Pause(const std::string& level) {
  MessageHandler& bus = Messages();
  bus.PostMessage(msg::GamePaused);
  if (OpensNoPauseMenu(level)) return;
  bus.PostMessage(msg::GotoMenuMsg, "PauseMenu");
  bus.PostMessage(msg::PlaySong, "MenuTheme", 1.0);
  PostPauseSound();
}

void Resume() {
  MessageHandler& bus = Messages();
  bus.PostMessage(msg::CloseMenus);
  bus.PostMessage(msg::GameUnpaused);
  bus.PostMessage(msg::StopSong, "MenuTheme");
  PostPauseSound();
}

// Whether root holds `key` as a T; prints the refusal of `message` when it does not.
template <class T>
bool RootHolds(const char* message, const char* key) {
  if (Root().Holds<T>(HashValue(key))) return true;
  Print(PrintArea::Scripting, "\"%s\" ignored: root \"%s\" is missing or of another type\n", message, key);
  return false;
}

const char* const kActivePlayers[] = {"ActivePlayer0", "ActivePlayer1", "ActivePlayer2", "ActivePlayer3"};

}  // namespace

void OnTogglePause(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (!RootHolds<bool>(msg::TogglePauseMsg, "isGamePaused") ||
      !RootHolds<std::string>(msg::TogglePauseMsg, "CurrentLevel"))
    return;
  Database& root = Root();
  DataHandle<bool> paused = root.GetHandle<bool>(KeyId(KEY_isGamePaused));
  *paused = !*paused;
  const std::string level = levels::CurrentLevelName();
  if (*paused) {
    Pause(level);
  } else {
    Resume();
  }
}

void OnExitToMainMenu(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DataHandle<Database> globals = ResolveDataPath("GlobalVariables", nullptr);
  if (!RootHolds<std::string>(msg::ExitToMainMenuMSG, "NextLevel")) return;
  if (globals.pData_ == nullptr) {
    Print(PrintArea::Scripting, "\"%s\" ignored: root \"GlobalVariables\" is missing\n", msg::ExitToMainMenuMSG.name);
    return;
  }
  MessageHandler& bus = Messages();
  bus.SendImmediate(msg::TogglePauseMsg);
  bus.SendImmediate(msg::GameUnpaused);
  // Leaving a running match, the toggle above paused: its "GamePaused" is queued and would
  // reach the audio system after the "GameUnpaused" just sent, so the title screen would start
  // with every sound that was playing still paused. One more "GameUnpaused", queued behind the
  // pause, resumes them. (Looked up again: the immediate sends run scripts.)
  if (Root().Holds<bool>(KeyId(KEY_isGamePaused)) && *Root().GetHandle<bool>(KeyId(KEY_isGamePaused)))
    bus.PostMessage(msg::GameUnpaused);
  // Looked up again: the immediate sends run scripts, which may change root values.
  if (Root().Holds<std::string>(HashValue("NextLevel")))
    *Root().GetHandle<std::string>("NextLevel") = "LevelTitleScreen";
  globals = ResolveDataPath("GlobalVariables", nullptr);
  if (globals.pData_ == nullptr) return;
  for (const char* key : kActivePlayers) {
    // Set in place where possible: adding again would move the key to the end of the list.
    if (globals.pData_->Holds<double>(HashValue(key))) {
      *globals.pData_->GetHandle<double>(key) = 1.0;
    } else {
      globals.pData_->Add<double>(1.0, key);
    }
  }
}
