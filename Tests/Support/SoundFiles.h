// Test support: small sound files written with libsndfile for the sound-layer and audio tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Support/TempFolder.h"

namespace soundtest {

// File types the tests write.
enum class FileType { Wav16, WavFloat, Flac, Ogg, Mp3 };

using ::TempFolder;

// Whether this libsndfile can write (and so read back) `type`.
bool CanWrite(FileType type, int channels);

// Writes `frames` frames at `rate` Hz, each channel's sample given by sample(frame, channel).
// Returns false when the file cannot be written.
bool WriteFile(const std::string& path, FileType type, int channels, int rate, long frames,
               const std::function<float(long frame, int channel)>& sample);

// A sine tone of `frequency` Hz and `amplitude`, the same on every channel.
bool WriteTone(const std::string& path, FileType type, int channels, double seconds, double frequency, float amplitude,
               int rate = 48000);

// A rising ramp: frame i holds Ramp(i, frames), so any gap, repeat or shift shows exactly.
float Ramp(long frame, long frames);

// What a sound file holds: its format and its samples, interleaved.
struct FileContents {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;
};

// Reads every frame of `path`. Returns false when it cannot be opened or read to the end.
bool ReadFile(const std::string& path, FileContents* contents);
bool WriteRamp(const std::string& path, FileType type, int channels, long frames, int rate = 48000);

}  // namespace soundtest
