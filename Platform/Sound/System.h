// The sound system: one mixer over a sound device (or a loopback device), its sounds and channels.
#pragma once

#include <cstdint>

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/Result.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/Types.h"

namespace snd {

// Typical use: create, check the version, settings, init(100), then createSound /
// createStream / playSound, update once a frame, release at shut-down.
// Not thread-safe: make every call of every system (and its sounds and channels) on one
// thread. OpenAL mixes a device output on its own thread behind the scenes.
class System {
 public:
  // Makes a new, uninitialised system. ErrInvalidParam when `out` is null.
  static Result create(System** out);
  // Stops every channel, frees every sound and closes the device; deletes this object.
  // Handles of its channels become inert.
  Result release();

  // This layer's version (kVersion).
  Result getVersion(unsigned* version) const;

  // Before init: where the mix goes (default Output::Device).
  Result setOutput(Output output);
  // Before init: the device to open by name; null or "" means the default device.
  Result setDriverName(const char* name);
  // How many output devices can be used: 0 when the device that init would open cannot
  // be opened. Loopback output counts one.
  Result getNumDrivers(int* count) const;

  // Before init: mix rate (8000..192000 Hz), sample format, output channel count (0 = from
  // the speaker mode, else 1 or 2), most input channels of a sound (0 = any; files with more
  // than two channels are refused anyway) and resampler.
  Result setSoftwareFormat(int sampleRate, SampleFormat format, int outputChannels, int maxInputChannels,
                           Resampler resampler);
  // Before init: speaker layout of the mix.
  Result setSpeakerMode(SpeakerMode mode);

  // Opens the device and sets up `maxChannels` channels (1..kMaxChannels). `flags` is
  // reserved (0). ErrNoDevice when no device opens, ErrOutputInit when mixing cannot start.
  Result init(int maxChannels, unsigned flags);
  // Once a frame: on a loopback device mixes exactly one frame (sampleRate / 60 sample
  // frames); then refills streams, queues further loop passes and frees ended channels.
  Result update();

  // Decodes the whole file into memory. `mode` gives the sound's default loop mode.
  Result createSound(const char* path, Mode mode, Sound** sound);
  // Opens the file as a stream, decoded a little ahead while it plays; every play reads
  // the file anew, so one stream can sound on several channels.
  Result createStream(const char* path, Mode mode, Sound** sound);
  // Starts `sound` on a free channel (or steals the least important one when none is free
  // and the sound is at least as important). `paused` holds it until setPaused(false).
  // ErrChannelAlloc when every channel is more important; ErrFileNotFound / ErrFileBad when a
  // stream's file can no longer be read (no channel is taken then). On failure `*channel`
  // is inert. `channel` may be null.
  Result playSound(Sound* sound, bool paused, Channel* channel);

  // Channels that are playing or paused.
  Result getChannelsPlaying(int* count) const;
  // Loopback output only: the frame mixed by the last update, interleaved, as floats.
  // `frames` is 0 before the first update. ErrUnsupported on a device output.
  Result getLoopbackFrame(const float** samples, int* frames, int* channels) const;

 protected:
  System() = default;
  ~System() = default;
  System(const System&) = delete;
  System& operator=(const System&) = delete;
};

}  // namespace snd
