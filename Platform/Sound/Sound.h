// A loaded sound: decoded into memory, or a stream decoded while it plays.
#pragma once

#include <cstdint>

#include "Platform/Sound/Result.h"
#include "Platform/Sound/Types.h"

namespace snd {

// Made by `System::createSound` / `System::createStream` and owned by that system: it ends
// with `release` or when the system is released. The defaults set here apply to plays
// started afterwards.
class Sound {
 public:
  // Stops every channel playing this sound and frees it. The pointer is invalid afterwards.
  Result release();
  // Length of one pass in sample frames at the file's rate (an estimate for some streams).
  Result getLength(uint64_t* frames) const;
  // Channel count of the file (1 or 2) and its sample rate.
  Result getFormat(int* channels, int* sampleRate) const;
  // Whether this is a stream (decoded while it plays).
  bool isStream() const;
  // Loop mode new channels start with (kModeLoopOff / kModeLoopNormal).
  Result setMode(Mode mode);
  Result getMode(Mode* mode) const;
  // Loop count new channels start with; -1 (forever) unless changed.
  Result setLoopCount(int count);
  Result getLoopCount(int* count) const;
  // Priority new channels start with, 0..256; 128 unless changed.
  Result setPriority(int priority);
  Result getPriority(int* priority) const;

 protected:
  Sound() = default;
  ~Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
};

}  // namespace snd
