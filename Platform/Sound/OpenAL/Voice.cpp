// One channel slot on its OpenAL source: queueing loop passes of decoded sounds and stream chunks.
#define AL_ALEXT_PROTOTYPES
#include "Platform/Sound/OpenAL/Voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

#include "Platform/Sound/OpenAL/SoundImpl.h"

namespace snd {

static_assert(sizeof(ALuint) == sizeof(unsigned), "AL names are kept as unsigned");

namespace {
constexpr int kStreamBuffers = 4;
constexpr int64_t kStreamChunkFrames = 4096;
// Copies of a decoded sound queued ahead for counted loops (a quarter second, at most 64).
constexpr int kMaxQueuedCopies = 64;
}  // namespace

bool Voice::Create(int resamplerIndex, int outputChannels) {
  alGetError();
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) return false;
  // Two-dimensional playback: no distance, no panning; stereo channels go straight to the
  // speakers. A mono mix has no left and right speaker, so both sides are summed at half gain.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, outputChannels == 1 ? AL_FALSE : AL_TRUE);
  gainScale_ = outputChannels == 1 ? 0.5f : 1.0f;
  if (resamplerIndex >= 0) alSourcei(source_, AL_SOURCE_RESAMPLER_SOFT, resamplerIndex);
  return true;
}

void Voice::Destroy() {
  if (busy) Free();
  if (source_ != 0) alDeleteSources(1, &source_);
  source_ = 0;
  if (!streamBuffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
  streamBuffers_.clear();
  freeBuffers_.clear();
}

Result Voice::Start(SoundImpl* s, std::unique_ptr<Decoder> decoder, bool startPaused, uint64_t order) {
  decoder_ = std::move(decoder);
  if (s->stream) {
    if (streamBuffers_.empty()) {
      alGetError();
      streamBuffers_.resize(kStreamBuffers);
      alGenBuffers(kStreamBuffers, streamBuffers_.data());
      if (alGetError() != AL_NO_ERROR) {
        streamBuffers_.clear();
        decoder_.reset();
        return Result::ErrMemory;
      }
    }
    freeBuffers_ = streamBuffers_;
  }
  sound = s;
  mode = s->mode;
  loopCount = s->loopCount;
  priority = s->priority;
  volume = 1.0f;
  muted = false;
  paused = startPaused;
  startOrder = order;
  started_ = false;
  queued_.clear();
  unqueuedFrames_ = 0;
  streamEnded_ = false;
  passFrames_ = 0;
  SetLooping(false);
  busy = true;
  ApplyGain();
  if (!paused) Begin();
  return Result::Ok;
}

void Voice::Free() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  SetLooping(false);
  queued_.clear();
  decoder_.reset();
  freeBuffers_ = streamBuffers_;
  busy = false;
  started_ = false;
  sound = nullptr;
  if (++generation == 0) generation = 1;
}

int Voice::ExtraPasses() const { return LoopsIn(mode) ? loopCount : 0; }

void Voice::Begin() {
  started_ = true;
  passesLeft_ = ExtraPasses();
  if (!sound->stream && sound->length > 0) QueueCopy();  // the first pass
  Fill();
  if (!queued_.empty()) alSourcePlay(source_);
}

bool Voice::Service() {
  if (!busy) return false;
  if (!started_) return true;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  if (processed > 0) {
    std::vector<ALuint> done(static_cast<size_t>(processed));
    alSourceUnqueueBuffers(source_, processed, done.data());
    for (ALuint id : done) {
      if (queued_.empty()) break;
      unqueuedFrames_ += static_cast<uint64_t>(queued_.front());
      queued_.pop_front();
      if (sound->stream) freeBuffers_.push_back(id);
    }
  }
  Fill();
  if (queued_.empty()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (!paused && state != AL_PLAYING) alSourcePlay(source_);  // the mixer ran dry before this refill
  return true;
}

void Voice::Fill() {
  if (sound->stream) {
    FillStream();
  } else {
    FillBuffer();
  }
}

void Voice::FillBuffer() {
  if (sound->length == 0) return;
  // Endless loops of a decoded sound let the source repeat by itself, so stopping the loop
  // later ends it at the end of the pass in progress.
  bool forever = passesLeft_ < 0;
  SetLooping(forever);
  if (forever) {
    if (queued_.empty()) QueueCopy();
    return;
  }
  // The next pass is always queued behind the one playing, so a long pass never runs dry;
  // short passes are queued a quarter second ahead.
  const int64_t lead = std::max<int64_t>(sound->sampleRate / 4, 1);
  while (passesLeft_ > 0 && (queued_.size() < 2 || QueuedFrames() < lead) &&
         static_cast<int>(queued_.size()) < kMaxQueuedCopies) {
    QueueCopy();
    --passesLeft_;
  }
}

void Voice::FillStream() {
  while (!freeBuffers_.empty() && !streamEnded_) {
    int64_t frames = DecodeChunk();
    if (frames == 0) break;
    ALuint id = freeBuffers_.back();
    freeBuffers_.pop_back();
    alBufferData(id, AL_FORMAT_STEREO_FLOAT32, pcm_.data(), static_cast<ALsizei>(frames * 2 * sizeof(float)),
                 sound->sampleRate);
    alSourceQueueBuffers(source_, 1, &id);
    queued_.push_back(frames);
  }
}

int64_t Voice::DecodeChunk() {
  pcm_.resize(static_cast<size_t>(kStreamChunkFrames) * 2);
  int64_t total = 0;
  while (total < kStreamChunkFrames) {
    int64_t got = decoder_->ReadStereo(pcm_.data() + total * 2, kStreamChunkFrames - total);
    total += got;
    passFrames_ += got;
    if (got > 0) continue;
    // End of a pass: start the next one in the same chunk so loops join without a gap.
    if (passesLeft_ == 0 || passFrames_ == 0 || !decoder_->Rewind()) {
      streamEnded_ = true;
      break;
    }
    if (passesLeft_ > 0) --passesLeft_;
    passFrames_ = 0;
  }
  return total;
}

void Voice::QueueCopy() {
  ALuint id = sound->buffer;
  alSourceQueueBuffers(source_, 1, &id);
  queued_.push_back(static_cast<int64_t>(sound->length));
}

void Voice::SetLooping(bool on) {
  if (looping_ == on) return;
  alSourcei(source_, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
  looping_ = on;
}

int64_t Voice::QueuedFrames() const {
  int64_t total = 0;
  for (int64_t frames : queued_) total += frames;
  return total;
}

void Voice::SetPaused(bool pause) {
  if (pause == paused) return;
  paused = pause;
  if (pause) {
    if (started_) alSourcePause(source_);
    return;
  }
  if (!started_) {
    Begin();
    return;
  }
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING && !queued_.empty()) alSourcePlay(source_);
}

void Voice::SetVolume(float v) {
  volume = v;
  ApplyGain();
}

void Voice::SetMute(bool mute) {
  muted = mute;
  ApplyGain();
}

void Voice::ApplyGain() { alSourcef(source_, AL_GAIN, muted ? 0.0f : volume * gainScale_); }

void Voice::SetLoop(Mode newMode, int newCount) {
  mode = newMode;
  loopCount = newCount;
  if (!started_) return;  // the passes are worked out when it starts
  passesLeft_ = ExtraPasses();
  // A stream that already read its last pass may loop again once asked to.
  if (sound->stream && streamEnded_ && passesLeft_ != 0 && passFrames_ > 0 && decoder_->Rewind()) {
    streamEnded_ = false;
    passFrames_ = 0;
    if (passesLeft_ > 0) --passesLeft_;
  }
  Fill();
}

uint64_t Voice::Position() const {
  if (!started_) return 0;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  uint64_t played = unqueuedFrames_ + static_cast<uint64_t>(std::max<ALint>(offset, 0));
  return sound->length > 0 ? played % sound->length : played;
}

}  // namespace snd
