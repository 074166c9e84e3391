// Test support: sound files for the sound-layer and audio tests (tones, ramps).
#include "Support/SoundFiles.h"

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace soundtest {

namespace {

// Maps each test file type to a libsndfile container-and-encoding pair; a value outside the enum
// gives 0.
int FormatOf(FileType type) {
  switch (type) {
    case FileType::Wav16: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case FileType::WavFloat: return SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    case FileType::Flac: return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case FileType::Ogg: return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case FileType::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  }
  return 0;
}

}  // namespace

// Asks libsndfile whether it accepts this format and channel count at a fixed 48000 Hz without
// opening anything, so tests can skip types the installed library lacks.
bool CanWrite(FileType type, int channels) {
  SF_INFO info{};
  info.samplerate = 48000;
  info.channels = channels;
  info.format = FormatOf(type);
  return sf_format_check(&info) != 0;
}

// Fills one interleaved buffer of frames × channels floats, sample(i, c) landing at i * channels +
// c (frame 2 of stereo fills slots 4 and 5), then writes it in one call; success needs every frame
// written, and the file is closed either way.
bool WriteFile(const std::string& path, FileType type, int channels, int rate, long frames,
               const std::function<float(long, int)>& sample) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = FormatOf(type);
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (long i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) samples[static_cast<size_t>(i) * channels + c] = sample(i, c);
  }
  sf_count_t written = sf_writef_float(file, samples.data(), frames);
  sf_close(file);
  return written == frames;
}

bool WriteTone(const std::string& path, FileType type, int channels, double seconds, double frequency, float amplitude,
               int rate) {
  // The frame count is rounded, so 0.5 s at 48000 Hz gives 24000 frames, and a 1000 Hz tone spans
  // 48 frames per cycle; the channel argument is ignored, making every channel equal.
  long frames = std::lround(seconds * rate);
  return WriteFile(path, type, channels, rate, frames, [&](long i, int) {
    return amplitude * static_cast<float>(std::sin(2.0 * M_PI * frequency * i / rate));
  });
}

// Runs from -0.5 at frame 0 towards, but never reaching, 0.4: frame 5 of 10 is -0.05, so every
// value stays well inside [-1, 1].
float Ramp(long frame, long frames) { return -0.5f + 0.9f * static_cast<float>(frame) / static_cast<float>(frames); }

bool WriteRamp(const std::string& path, FileType type, int channels, long frames, int rate) {
  // Channel 0 takes the ramp and every other channel its negation, so a swapped or copied channel
  // shows.
  return WriteFile(path, type, channels, rate, frames,
                   [&](long i, int c) { return c == 0 ? Ramp(i, frames) : -Ramp(i, frames); });
}

bool ReadFile(const std::string& path, FileContents* contents) {
  SF_INFO info{};
  // Opening with a zeroed SF_INFO lets libsndfile fill in channels, rate and frame count, which
  // size the buffer before reading; true only when all frames came back.
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return false;
  contents->channels = info.channels;
  contents->rate = info.samplerate;
  contents->samples.assign(static_cast<size_t>(info.frames * info.channels), 0.0f);
  const sf_count_t read = sf_readf_float(file, contents->samples.data(), info.frames);
  sf_close(file);
  return read == info.frames;
}

}  // namespace soundtest
