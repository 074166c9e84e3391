// Channel handle calls: each finds its slot first and does nothing once the play is over.
#include "Platform/Sound/Channel.h"

#include <cmath>

#include "Platform/Sound/OpenAL/SystemImpl.h"

namespace snd {

// Every call resolves the handle first; a null voice means a default handle or a finished play,
// and the call returns ErrInvalidHandle. After Free, this same handle resolves to null, so a
// second stop reports ErrInvalidHandle.
Result Channel::stop() {
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  voice->Free();
  return Result::Ok;
}

Result Channel::setPaused(bool paused) {
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  voice->SetPaused(paused);
  return Result::Ok;
}

// The out value is set to false before the handle is resolved, so a stale handle still leaves a
// defined answer; a null pointer is refused before the handle is looked at.
Result Channel::getPaused(bool* paused) const {
  if (paused == nullptr) return Result::ErrInvalidParam;
  *paused = false;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *paused = voice->paused;
  return Result::Ok;
}

Result Channel::setVolume(float volume) {
  // NaN fails both comparisons in the clamp below and would pass through, so it is refused here;
  // -0.5 stores 0, 1.5 stores 1, and infinities clamp to 0 or 1.
  if (std::isnan(volume)) return Result::ErrInvalidParam;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  voice->SetVolume(volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume));
  return Result::Ok;
}

Result Channel::getVolume(float* volume) const {
  if (volume == nullptr) return Result::ErrInvalidParam;
  *volume = 0.0f;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *volume = voice->volume;
  return Result::Ok;
}

Result Channel::setMute(bool mute) {
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  // Mute is stored apart from the volume, so setVolume while muted still takes effect once the
  // voice is unmuted.
  voice->SetMute(mute);
  return Result::Ok;
}

Result Channel::getMute(bool* mute) const {
  if (mute == nullptr) return Result::ErrInvalidParam;
  *mute = false;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *mute = voice->muted;
  return Result::Ok;
}

Result Channel::setMode(Mode mode) {
  if (!ValidMode(mode)) return Result::ErrInvalidParam;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  // Passing the voice's current loop count keeps it, so turning looping off and on again does not
  // lose the count.
  voice->SetLoop(LoopBits(mode), voice->loopCount);
  return Result::Ok;
}

Result Channel::getMode(Mode* mode) const {
  if (mode == nullptr) return Result::ErrInvalidParam;
  *mode = kModeDefault;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *mode = voice->mode;
  return Result::Ok;
}

Result Channel::setLoopCount(int count) {
  if (count < -1) return Result::ErrInvalidParam;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  // The current mode is passed back unchanged, so only the count changes; -1 loops forever, and -2
  // or less was refused above.
  voice->SetLoop(voice->mode, count);
  return Result::Ok;
}

Result Channel::getLoopCount(int* count) const {
  if (count == nullptr) return Result::ErrInvalidParam;
  *count = 0;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *count = voice->loopCount;
  return Result::Ok;
}

Result Channel::setPriority(int priority) {
  // The range is 0 to 256 per Channel.h; the value is only stored on the voice, with no voice
  // call, and it matters when a new sound picks a channel to steal.
  if (priority < kPriorityMost || priority > kPriorityLeast) return Result::ErrInvalidParam;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  voice->priority = priority;
  return Result::Ok;
}

Result Channel::getPriority(int* priority) const {
  if (priority == nullptr) return Result::ErrInvalidParam;
  *priority = 0;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *priority = voice->priority;
  return Result::Ok;
}

// A resolved handle is the whole answer: paused plays still resolve, so they report true, while a
// stale handle yields false together with ErrInvalidHandle.
Result Channel::isPlaying(bool* playing) const {
  if (playing == nullptr) return Result::ErrInvalidParam;
  *playing = false;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *playing = true;
  return Result::Ok;
}

Result Channel::getPosition(uint64_t* frames) const {
  if (frames == nullptr) return Result::ErrInvalidParam;
  *frames = 0;
  Voice* voice = SystemImpl::Resolve(*this);
  if (voice == nullptr) return Result::ErrInvalidHandle;
  *frames = voice->Position();
  return Result::Ok;
}

}  // namespace snd
