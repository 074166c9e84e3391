// The sound system's public calls: creation, settings, init, update and playing.
#include "Platform/Sound/System.h"

#include "Platform/Sound/OpenAL/SystemImpl.h"

namespace snd {

Result System::create(System** out) {
  if (out == nullptr) return Result::ErrInvalidParam;
  *out = new SystemImpl();
  return Result::Ok;
}

Result System::release() {
  // The destructor shuts down and unregisters, so channel handles from this system then resolve to
  // nothing.
  delete Impl(this);
  return Result::Ok;
}

Result System::getVersion(unsigned* version) const {
  if (version == nullptr) return Result::ErrInvalidParam;
  *version = kVersion;
  return Result::Ok;
}

Result System::setOutput(Output output) {
  SystemImpl* self = Impl(this);
  if (self->initialized) return Result::ErrInitialized;
  self->settings.output = output;
  return Result::Ok;
}

Result System::setDriverName(const char* name) {
  SystemImpl* self = Impl(this);
  if (self->initialized) return Result::ErrInitialized;
  self->settings.deviceName = name != nullptr ? name : "";
  return Result::Ok;
}

Result System::getNumDrivers(int* count) const {
  if (count == nullptr) return Result::ErrInvalidParam;
  *count = AlOutput::CountDevices(Impl(this)->settings);
  return Result::Ok;
}

Result System::setSoftwareFormat(int sampleRate, SampleFormat format, int outputChannels, int maxInputChannels,
                                 Resampler resampler) {
  SystemImpl* self = Impl(this);
  if (self->initialized) return Result::ErrInitialized;
  // maxInputChannels is only range-checked; nothing keeps it.
  if (sampleRate < 8000 || sampleRate > 192000 || outputChannels < 0 || outputChannels > 2 || maxInputChannels < 0) {
    return Result::ErrInvalidParam;
  }
  self->settings.sampleRate = sampleRate;
  self->settings.format = format;
  self->outputChannels = outputChannels;
  self->resampler = resampler;
  return Result::Ok;
}

Result System::setSpeakerMode(SpeakerMode mode) {
  SystemImpl* self = Impl(this);
  if (self->initialized) return Result::ErrInitialized;
  self->speakerMode = mode;
  return Result::Ok;
}

Result System::init(int maxChannels, unsigned /*flags*/) {
  SystemImpl* self = Impl(this);
  if (self->initialized) return Result::ErrInitialized;
  if (maxChannels < 1 || maxChannels > kMaxChannels) return Result::ErrInvalidParam;
  OutputSettings& settings = self->settings;
  settings.sources = maxChannels;
  // An explicit output channel count wins; 0 falls back to the speaker mode, where only Mono gives
  // one channel.
  settings.channels =
      self->outputChannels != 0 ? self->outputChannels : (self->speakerMode == SpeakerMode::Mono ? 1 : 2);
  Result opened = self->output.Open(settings);
  if (opened != Result::Ok) return opened;
  // -1 leaves the resampler of every source unset.
  int resamplerIndex = self->output.ResamplerIndex(self->resampler);
  // Sized once here and cleared only by Shutdown, so slot addresses and handle indices stay valid
  // while initialised.
  self->voices.resize(static_cast<size_t>(maxChannels));
  for (Voice& voice : self->voices) {
    if (!voice.Create(resamplerIndex, settings.channels)) {
      // Shutdown destroys the sources made so far and closes the device, leaving the system ready
      // for another init.
      self->Shutdown();
      return Result::ErrMemory;
    }
  }
  self->frame.clear();
  // Set last, so after a failed init every call that needs an initialised system still returns
  // ErrUninitialized.
  self->initialized = true;
  return Result::Ok;
}

Result System::update() {
  SystemImpl* self = Impl(this);
  if (!self->initialized) return Result::ErrUninitialized;
  self->output.MakeCurrent();
  if (self->settings.output == Output::Loopback) {
    // One sixtieth of a second per update: at 48000 Hz that is 800 frames, 1600 floats in stereo.
    self->output.Render(self->settings.sampleRate / 60, &self->frame);
  }
  // Frees the slots of plays that have ended and refills the queues of the rest.
  self->ServiceAll();
  return Result::Ok;
}

Result System::createSound(const char* path, Mode mode, Sound** sound) {
  return Impl(this)->CreateSound(path, mode, false, sound);
}

Result System::createStream(const char* path, Mode mode, Sound** sound) {
  return Impl(this)->CreateSound(path, mode, true, sound);
}

Result System::playSound(Sound* sound, bool paused, Channel* channel) {
  return Impl(this)->Play(Impl(sound), paused, channel);
}

Result System::getChannelsPlaying(int* count) const {
  if (count == nullptr) return Result::ErrInvalidParam;
  *count = 0;
  const SystemImpl* self = Impl(this);
  // A play that ran dry since the last update still counts until update, or a call that resolves
  // its handle, frees it.
  for (const Voice& voice : self->voices) *count += voice.busy ? 1 : 0;
  return Result::Ok;
}

Result System::getLoopbackFrame(const float** samples, int* frames, int* channels) const {
  if (samples == nullptr || frames == nullptr || channels == nullptr) return Result::ErrInvalidParam;
  const SystemImpl* self = Impl(this);
  // Checked before init, so a system set to device output reports ErrUnsupported even before it is
  // initialised.
  if (self->settings.output != Output::Loopback) return Result::ErrUnsupported;
  if (!self->initialized) return Result::ErrUninitialized;
  *channels = self->settings.channels;
  *samples = self->frame.data();
  *frames = static_cast<int>(self->frame.size()) / self->settings.channels;
  return Result::Ok;
}

}  // namespace snd
