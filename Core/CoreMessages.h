// The names of the messages the core sends or answers: level and object announcements, the window's messages, reloads.
#pragma once

// Every message name is declared once, in the messages header of the part of the engine that
// owns it: the core for what it sends or answers, otherwise the system that answers a request
// or makes an announcement. A misspelt name then fails to compile instead of reaching nobody.
namespace msg {

// Level announcements of the level manager, all sent at once.
inline constexpr char LevelInitialize[] = "LevelInitialize";                  // (string level)
inline constexpr char LevelInitializeComplete[] = "LevelInitializeComplete";  // (string level)
inline constexpr char msgLevelObjectCreated[] = "msgLevelObjectCreated";      // (handle, string name, string level)
inline constexpr char msgUnloadLevel[] = "msgUnloadLevel";                    // (string old level)
inline constexpr char msgLoadLevel[] = "msgLoadLevel";                        // (string new level)
inline constexpr char LevelSwitched[] = "LevelSwitched";                      // (string old level, string new level)
inline constexpr char UnloadLevel[] = "UnloadLevel";                          // (string level), before it goes
inline constexpr char UnloadAllLevels[] = "UnloadAllLevels";                  // ()

// Objects made or removed while a level runs (by scripts and menus), sent at once.
inline constexpr char msgObjectCreated[] = "msgObjectCreated";      // (handle, string name, string level)
inline constexpr char msgObjectDestroyed[] = "msgObjectDestroyed";  // (string name, string level)

// The main window's announcements, queued.
inline constexpr char WindowActivated[] = "WindowActivated";      // ()
inline constexpr char WindowDeactivated[] = "WindowDeactivated";  // ()
inline constexpr char OnResize[] = "OnResize";                    // ()
inline constexpr char SetClientWindow[] = "SetClientWindow";      // (unsigned width, unsigned height)
inline constexpr char TogglePauseMsg[] = "TogglePauseMsg";        // ()

// What the main window asks of the audio system ("UnpauseMusic" and the window's "PlaySong" at once).
inline constexpr char PauseAudio[] = "PauseAudio";      // ()
inline constexpr char UnpauseMusic[] = "UnpauseMusic";  // ()
inline constexpr char PlaySong[] = "PlaySong";          // (string song, number loop[, number volume])

// Requests the main window answers.
inline constexpr char ShowWindow[] = "ShowWindow";          // ()
inline constexpr char MinimizeWindow[] = "MinimizeWindow";  // ()
inline constexpr char ExitGameMSG[] = "ExitGameMSG";        // ()

// The resource manager's announcement that a watched file changed, queued.
inline constexpr char ResourceReloaded[] = "ResourceReloaded";  // (string resource name)

}  // namespace msg
