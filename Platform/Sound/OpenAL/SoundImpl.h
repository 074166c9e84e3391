// What a Sound holds behind its public face (internal to the layer).
#pragma once

#include <cstdint>
#include <string>

#include "Platform/Sound/Sound.h"

namespace snd {

class SystemImpl;

class SoundImpl final : public Sound {
 public:
  SystemImpl* system = nullptr;
  bool stream = false;
  std::string path;
  Mode mode = kModeLoopOff;
  int loopCount = -1;
  int priority = kPriorityDefault;
  int fileChannels = 0;
  int sampleRate = 0;
  uint64_t length = 0;  // frames of one pass
  unsigned buffer = 0;  // the decoded samples of a sound held in memory (0 for streams and empty files)
};

inline SoundImpl* Impl(Sound* sound) { return static_cast<SoundImpl*>(sound); }
inline const SoundImpl* Impl(const Sound* sound) { return static_cast<const SoundImpl*>(sound); }

// Loop bits of a mode: repeats only with kModeLoopNormal alone; both bits together are refused.
inline bool LoopsIn(Mode mode) { return (mode & kModeLoopNormal) != 0 && (mode & kModeLoopOff) == 0; }
inline bool ValidMode(Mode mode) {
  return (mode & (kModeLoopNormal | kModeLoopOff)) != (kModeLoopNormal | kModeLoopOff);
}
inline Mode LoopBits(Mode mode) { return LoopsIn(mode) ? kModeLoopNormal : kModeLoopOff; }

}  // namespace snd
