// Writes synthesised samples as 16-bit mono WAV files through libsndfile.
#pragma once

#include <string>

#include "tools/SoundGen/Synth.h"

namespace soundgen {

// Writes `samples` (clamped to [-1, 1]) at kSampleRate to `path`. Prints a line and returns false
// when the file cannot be opened or fully written.
bool WriteWav(const std::string& path, const Samples& samples);

}  // namespace soundgen
