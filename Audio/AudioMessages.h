// The names of the messages the audio system answers and announces (the window's requests are the core's).
#pragma once

namespace msg {

// Playback requests, from the pause flow, the menus and scripts.
inline constexpr char StopAllSounds[] = "StopAllSounds";  // ()
inline constexpr char StopSong[] = "StopSong";            // (string song)
inline constexpr char PlaySound[] = "PlaySound";          // (string sound, flag restart[, number volume])
inline constexpr char StopSound[] = "StopSound";          // (string sound)
inline constexpr char PlayVO[] = "PlayVO";                // (string voice-over, flag restart)
inline constexpr char StopVO[] = "StopVO";                // (string voice-over)
inline constexpr char GamePaused[] = "GamePaused";        // ()
inline constexpr char GameUnpaused[] = "GameUnpaused";    // ()
inline constexpr char ToggleSoundsMuteMSG[] = "ToggleSoundsMuteMSG";  // ()
inline constexpr char ToggleMusicMuteMSG[] = "ToggleMusicMuteMSG";    // ()

// Voice-over announcements, queued.
inline constexpr char CurrentVOStarted[] = "CurrentVOStarted";    // ()
inline constexpr char CurrentVOFinished[] = "CurrentVOFinished";  // ()

}  // namespace msg
