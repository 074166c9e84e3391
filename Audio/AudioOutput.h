// Where the audio system sends its mix: the sound device, or the loopback device for tests.
#pragma once

#include "Platform/Sound/Types.h"

// Chooses the output the next audio set-up opens (default snd::Output::Device). Tests pick
// snd::Output::Loopback before the audio system starts, to read back every mixed frame.
void SetAudioOutput(snd::Output output);

// The output the audio set-up will open.
snd::Output GetAudioOutput();
