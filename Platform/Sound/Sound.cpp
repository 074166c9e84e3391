// A sound's public calls: release, format queries and the defaults of new plays.
#include "Platform/Sound/Sound.h"

#include "Platform/Sound/OpenAL/SystemImpl.h"

namespace snd {

Result Sound::release() {
  SoundImpl* self = Impl(this);
  // ReleaseSound destroys this object, so nothing may touch it after the call.
  self->system->ReleaseSound(self);
  return Result::Ok;
}

Result Sound::getLength(uint64_t* frames) const {
  if (frames == nullptr) return Result::ErrInvalidParam;
  *frames = Impl(this)->length;
  return Result::Ok;
}

Result Sound::getFormat(int* channels, int* sampleRate) const {
  if (channels == nullptr || sampleRate == nullptr) return Result::ErrInvalidParam;
  *channels = Impl(this)->fileChannels;
  *sampleRate = Impl(this)->sampleRate;
  return Result::Ok;
}

bool Sound::isStream() const { return Impl(this)->stream; }

Result Sound::setMode(Mode mode) {
  if (!ValidMode(mode)) return Result::ErrInvalidParam;
  // Stored as a single loop bit; plays already started keep the mode they copied.
  Impl(this)->mode = LoopBits(mode);
  return Result::Ok;
}

Result Sound::getMode(Mode* mode) const {
  if (mode == nullptr) return Result::ErrInvalidParam;
  *mode = Impl(this)->mode;
  return Result::Ok;
}

Result Sound::setLoopCount(int count) {
  // -1 loops forever; 0 and up count the passes after the first, used only while the mode loops.
  if (count < -1) return Result::ErrInvalidParam;
  Impl(this)->loopCount = count;
  return Result::Ok;
}

Result Sound::getLoopCount(int* count) const {
  if (count == nullptr) return Result::ErrInvalidParam;
  *count = Impl(this)->loopCount;
  return Result::Ok;
}

Result Sound::setPriority(int priority) {
  // Lower numbers are more important; a new play can steal only a channel with an equal or larger
  // number.
  if (priority < kPriorityMost || priority > kPriorityLeast) return Result::ErrInvalidParam;
  Impl(this)->priority = priority;
  return Result::Ok;
}

Result Sound::getPriority(int* priority) const {
  if (priority == nullptr) return Result::ErrInvalidParam;
  *priority = Impl(this)->priority;
  return Result::Ok;
}

}  // namespace snd
