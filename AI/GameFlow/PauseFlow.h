// The pause flow: pausing and resuming the game, and leaving a match for the title screen.
#pragma once

#include "Core/MessageListener.h"

// "TogglePauseMsg"(): flips root "isGamePaused". Pausing posts "GamePaused" and, outside
// "SplashScreens", "LevelTitleScreen" and "LoadingScreen", "GotoMenuMsg"("PauseMenu"),
// "PlaySong"("MenuTheme", 1.0) and "PlaySound"("Pause", true, 0.5); resuming posts "CloseMenus",
// "GameUnpaused", "StopSong"("MenuTheme") and "PlaySound"("Pause", true, 0.5). Root values
// missing or of another type: one printed line, nothing changes.
Listener OnTogglePause;

// "ExitToMainMenuMSG"(): toggles the pause at once, sends "GameUnpaused" at once (and posts
// another when the toggle paused, behind the queued "GamePaused", so that no sound reaches the
// title screen paused), sets root "NextLevel" to "LevelTitleScreen" and every
// "GlobalVariables"."ActivePlayer" to 1.0. Root values missing or of another type: one printed
// line, nothing is sent or changed.
Listener OnExitToMainMenu;
