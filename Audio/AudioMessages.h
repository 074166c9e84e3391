// The names of the messages the audio system answers and announces (the window's requests are the core's).
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// Playback requests, from the pause flow, the menus and scripts.
inline constexpr Message<kNoArguments> StopAllSounds{"StopAllSounds"};
inline constexpr Message<Expects({Arg::String})> StopSong{"StopSong"};  // (song)
// (sound, restart[, volume])
inline constexpr Message<Expects({Arg::String, Arg::Flag}, {Arg::Number})> PlaySound{"PlaySound"};
inline constexpr Message<Expects({Arg::String})> StopSound{"StopSound"};       // (sound)
inline constexpr Message<Expects({Arg::String, Arg::Flag})> PlayVO{"PlayVO"};  // (voice-over, restart)
inline constexpr Message<Expects({Arg::String})> StopVO{"StopVO"};             // (voice-over)
// The pause flow's announcements, kept however much scripts or listeners post.
inline constexpr Message<kNoArguments> GamePaused{"GamePaused", Posting::KeptAlways};
inline constexpr Message<kNoArguments> GameUnpaused{"GameUnpaused", Posting::KeptAlways};
inline constexpr Message<kNoArguments> ToggleSoundsMuteMSG{"ToggleSoundsMuteMSG"};
inline constexpr Message<kNoArguments> ToggleMusicMuteMSG{"ToggleMusicMuteMSG"};

// Voice-over announcements, queued.
inline constexpr Message<kNoArguments> CurrentVOStarted{"CurrentVOStarted"};
inline constexpr Message<kNoArguments> CurrentVOFinished{"CurrentVOFinished"};

}  // namespace msg
