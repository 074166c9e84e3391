// The process-wide choice of the audio system's output.
#include "Audio/AudioOutput.h"

namespace {
snd::Output gOutput = snd::Output::Device;
}  // namespace

void SetAudioOutput(snd::Output output) { gOutput = output; }

snd::Output GetAudioOutput() { return gOutput; }
