// A handle to one playing sound: (system, slot, generation), inert once the play is over.
#pragma once

#include <cstdint>

#include "Platform/Sound/Result.h"
#include "Platform/Sound/Types.h"

namespace snd {

// Value handle returned by `System::playSound`. A default handle refers to nothing. When the
// play stops, ends, is stolen by a more important sound or its system is released, the slot's
// generation moves on and every call through an older handle does nothing and returns
// `Result::ErrInvalidHandle` (queries then report "not playing", volume 0 and the like).
// Use on the thread that owns the system.
class Channel {
 public:
  Channel() = default;

  // Stops the play at once and frees its slot.
  Result stop();
  // Pauses or resumes. A channel started paused begins playing on the first resume.
  Result setPaused(bool paused);
  Result getPaused(bool* paused) const;
  // Volume 0..1 (clamped). Kept apart from mute: unmuting restores it.
  Result setVolume(float volume);
  Result getVolume(float* volume) const;
  // Silences without touching the volume.
  Result setMute(bool mute);
  Result getMute(bool* mute) const;
  // Loop mode (kModeLoopOff or kModeLoopNormal; other bits are ignored). Changes while
  // playing apply to the passes not yet handed to the mixer.
  Result setMode(Mode mode);
  Result getMode(Mode* mode) const;
  // Extra passes when looping: -1 forever, n >= 0 plays n + 1 times in all.
  Result setLoopCount(int count);
  Result getLoopCount(int* count) const;
  // 0 (most important) .. 256 (least). A new sound steals the least important channel.
  Result setPriority(int priority);
  Result getPriority(int* priority) const;
  // True while the play has not stopped or ended; stays true while paused.
  Result isPlaying(bool* playing) const;
  // Position in sample frames of the sound (within the current pass).
  Result getPosition(uint64_t* frames) const;

  // Whether both handles name the same play.
  bool operator==(const Channel& other) const = default;

 private:
  friend class System;
  friend struct ChannelAccess;
  Channel(uint32_t system, uint32_t slot, uint32_t generation)
      : system_(system), slot_(slot), generation_(generation) {}

  uint32_t system_ = 0;  // serial of the owning system; 0 = none
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace snd
