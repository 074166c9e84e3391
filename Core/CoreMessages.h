// The names of the messages the core sends or answers: level and object announcements, the window's messages, reloads.
#pragma once

#include "Core/DataHandle.h"
#include "Core/MessageKinds.h"

class Database;

// Every message is declared once, with the kinds of its arguments, in the messages header of the
// part of the engine that owns it: the core for what it sends or answers, otherwise the system
// that answers a request or makes an announcement. A misspelt name, or an argument of the wrong
// kind in engine code (an engine value of another type than the declaration names included), then
// fails to compile instead of reaching nobody. The comment after each names its arguments.
// Posting::KeptAlways marks the requests and announcements the engine acts on: no flood of other
// posts, a script's or a listener's, can lose them.
namespace msg {

// Level announcements of the level manager, all sent at once; the systems act on them, so they are
// kept always whoever posts them.
inline constexpr Message<Expects({Arg::String})> LevelInitialize{"LevelInitialize", Posting::KeptAlways};  // (level)
inline constexpr Message<Expects({Arg::String})> LevelInitializeComplete{"LevelInitializeComplete",
                                                                         Posting::KeptAlways};  // (level)
// (object handle, name, level)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::String, Arg::String})> msgLevelObjectCreated{
    "msgLevelObjectCreated"};
inline constexpr Message<Expects({Arg::String})> msgUnloadLevel{"msgUnloadLevel", Posting::KeptAlways};  // (old level)
inline constexpr Message<Expects({Arg::String})> msgLoadLevel{"msgLoadLevel", Posting::KeptAlways};      // (new level)
inline constexpr Message<Expects({Arg::String, Arg::String})> LevelSwitched{"LevelSwitched",
                                                                            Posting::KeptAlways};  // (old, new level)
inline constexpr Message<Expects({Arg::String})> UnloadLevel{"UnloadLevel",
                                                             Posting::KeptAlways};  // (level), before it goes
inline constexpr Message<kNoArguments> UnloadAllLevels{"UnloadAllLevels", Posting::KeptAlways};

// Objects made or removed while a level runs (by scripts and menus), sent at once.
// (object handle, name, level)
inline constexpr Message<Expects({Arg::ValueOf<DataHandle<Database>>, Arg::String, Arg::String})> msgObjectCreated{
    "msgObjectCreated"};
inline constexpr Message<Expects({Arg::String, Arg::String})> msgObjectDestroyed{
    "msgObjectDestroyed"};  // (name, level)

// The main window's announcements, queued.
inline constexpr Message<kNoArguments> WindowActivated{"WindowActivated"};
inline constexpr Message<kNoArguments> WindowDeactivated{"WindowDeactivated"};
inline constexpr Message<kNoArguments> OnResize{"OnResize"};
// (width, height)
inline constexpr Message<Expects({Arg::ValueOf<unsigned>, Arg::ValueOf<unsigned>})> SetClientWindow{"SetClientWindow"};
inline constexpr Message<kNoArguments> TogglePauseMsg{"TogglePauseMsg", Posting::KeptAlways};

// What the main window asks of the audio system ("UnpauseMusic" and the window's "PlaySong" at once).
inline constexpr Message<kNoArguments> PauseAudio{"PauseAudio"};
inline constexpr Message<kNoArguments> UnpauseMusic{"UnpauseMusic"};
// (song, loop: exactly 1 loops[, volume])
inline constexpr Message<Expects({Arg::String, Arg::Number}, {Arg::Number})> PlaySong{"PlaySong"};

// Requests the main window answers.
inline constexpr Message<kNoArguments> ShowWindow{"ShowWindow"};
inline constexpr Message<kNoArguments> MinimizeWindow{"MinimizeWindow"};
// The way out, kept however much else is posted.
inline constexpr Message<kNoArguments> ExitGameMSG{"ExitGameMSG", Posting::KeptAlways};

// The resource manager's announcement that a watched file changed, queued.
inline constexpr Message<Expects({Arg::String})> ResourceReloaded{"ResourceReloaded"};  // (resource name)

}  // namespace msg
