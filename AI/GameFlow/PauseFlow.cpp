// Pause and resume, and the way back from a match to the title screen.
#include "AI/GameFlow/PauseFlow.h"

#include <string>

#include "AI/Menu/MenuMessages.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

void PostPauseSound() { Messages().PostMessage(msg::PlaySound, "Pause", true, 0.5); }

void Pause(const std::string& level) {
  MessageHandler& bus = Messages();
  bus.PostMessage(msg::GamePaused);
  // The screens open no pause menu: there is no match in them to return to.
  if (levels::IsScreenLevel(level)) return;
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

// Prints the refusal of `message` for root `key` missing or holding another type.
void RefuseForRootValue(const char* message, KnownKey key) {
  Print(PrintArea::Scripting, "\"%s\" ignored: root \"%s\" is missing or of another type\n", message,
        KnownKeyTable[key]);
}

constexpr KnownKey kActivePlayers[] = {KEY_ActivePlayer0, KEY_ActivePlayer1, KEY_ActivePlayer2, KEY_ActivePlayer3};

}  // namespace

void OnTogglePause(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  if (!paused.IsValid()) return RefuseForRootValue(msg::TogglePauseMsg, KEY_isGamePaused);
  if (!levels::CurrentLevelEntry().IsValid()) return RefuseForRootValue(msg::TogglePauseMsg, KEY_CurrentLevel);
  *paused = !*paused;
  const std::string level = levels::CurrentLevelName();
  if (*paused) {
    Pause(level);
  } else {
    Resume();
  }
}

void OnExitToMainMenu(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (!levels::FindRootText(KEY_NextLevel).IsValid()) return RefuseForRootValue(msg::ExitToMainMenuMSG, KEY_NextLevel);
  if (!levels::FindRootChild(KEY_GlobalVariables).IsValid()) {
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
  const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  if (paused.IsValid() && *paused) bus.PostMessage(msg::GameUnpaused);
  // Looked up again: the immediate sends run scripts, which may change root values.
  const DataHandle<std::string> next = levels::FindRootText(KEY_NextLevel);
  if (next.IsValid()) *next = levels::kLevelTitleScreen;
  const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
  if (!globals.IsValid()) return;
  for (KnownKey key : kActivePlayers) {
    // Set in place where possible: adding again would move the key to the end of the list.
    if (globals->Holds<double>(KeyId(key))) {
      *globals->GetHandle<double>(KeyId(key)) = 1.0;
    } else {
      globals->Add<double>(1.0, KnownKeyTable[key]);
    }
  }
}
