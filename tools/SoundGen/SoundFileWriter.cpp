// 16-bit mono WAV output over libsndfile.
#include "tools/SoundGen/SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace soundgen {

bool WriteWav(const std::string& path, const Samples& samples) {
  // SF_INFO starts zeroed; only the rate, channel count and format are filled in for writing.
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) {
    // With a null handle, sf_strerror reports the error from the failed open.
    std::printf("SoundGen: cannot write \"%s\": %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  // Clamping works on a copy, leaving the caller's samples unchanged.
  Samples clamped(samples.size());
  std::transform(samples.begin(), samples.end(), clamped.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  // With one channel a frame is one sample, so the frame count equals the sample count.
  const sf_count_t written = sf_writef_float(file, clamped.data(), static_cast<sf_count_t>(clamped.size()));
  const bool ok = written == static_cast<sf_count_t>(clamped.size());
  if (!ok) std::printf("SoundGen: short write to \"%s\": %s\n", path.c_str(), sf_strerror(file));
  // The file is closed even after a short write, and a failing close also makes the result false.
  return sf_close(file) == 0 && ok;
}

}  // namespace soundgen
