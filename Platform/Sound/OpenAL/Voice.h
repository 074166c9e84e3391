// One channel slot: its OpenAL source, the buffers queued on it and the loop passes still due
// (internal to the layer).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "Platform/Sound/Result.h"
#include "Platform/Sound/Sndfile/Decoder.h"
#include "Platform/Sound/Types.h"

namespace snd {

class SoundImpl;

class Voice {
 public:
  // Makes the slot's source for a mix of `outputChannels` (1 or 2). Returns false when the
  // library has no source left.
  bool Create(int resamplerIndex, int outputChannels);
  // Frees the slot and deletes the source and the slot's stream buffers.
  void Destroy();

  // Takes the slot for a new play of `sound`: copies the sound's defaults, keeps `decoder`
  // (streams only, opened by the caller) and, unless `paused`, starts mixing. ErrMemory when
  // the stream buffers cannot be made; the slot then stays free.
  Result Start(SoundImpl* sound, std::unique_ptr<Decoder> decoder, bool paused, uint64_t order);
  // Ends the play: stops the source, drops its queue and moves the generation on.
  void Free();
  // Unqueues what the mixer finished, queues further data and restarts the source after an
  // underrun. Returns false once the play is over (the caller frees the slot).
  bool Service();

  void SetPaused(bool paused);
  void SetVolume(float volume);
  void SetMute(bool mute);
  // Loop mode or count changed: recomputes the passes still due from now on.
  void SetLoop(Mode mode, int loopCount);
  // Frames into the current pass.
  uint64_t Position() const;

  bool busy = false;
  uint32_t generation = 1;
  bool paused = false;
  bool muted = false;
  float volume = 1.0f;
  Mode mode = kModeLoopOff;
  int loopCount = -1;
  int priority = kPriorityDefault;
  uint64_t startOrder = 0;  // older plays lose ties when a channel is stolen
  SoundImpl* sound = nullptr;

 private:
  void Begin();
  void Fill();
  void FillBuffer();
  void FillStream();
  int64_t DecodeChunk();
  void QueueCopy();
  void SetLooping(bool on);
  void ApplyGain();
  int ExtraPasses() const;
  int64_t QueuedFrames() const;

  unsigned source_ = 0;
  float gainScale_ = 1.0f;       // 0.5 on a mono mix, where both sides of a sound add up
  bool started_ = false;         // handed to the mixer at least once
  bool looping_ = false;         // the source repeats its queue by itself
  int passesLeft_ = 0;           // passes still to queue after the queued ones; -1 forever
  std::deque<int64_t> queued_;   // frames of each buffer on the source, oldest first
  uint64_t unqueuedFrames_ = 0;  // frames of the buffers already taken off the source
  // Streams only.
  std::unique_ptr<Decoder> decoder_;
  std::vector<unsigned> streamBuffers_;  // made on the slot's first stream, reused after
  std::vector<unsigned> freeBuffers_;
  bool streamEnded_ = false;
  int64_t passFrames_ = 0;  // frames decoded in this pass; an empty pass never loops
  std::vector<float> pcm_;
};

}  // namespace snd
