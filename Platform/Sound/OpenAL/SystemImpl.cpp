// The system's slots and sounds: finding a channel's slot, playing, stealing, freeing.
#include "Platform/Sound/OpenAL/SystemImpl.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <climits>
#include <unordered_map>

namespace snd {

namespace {

// Live systems by serial. Serials are never reused, so a handle that outlives its system
// finds nothing instead of freed memory.
std::unordered_map<uint32_t, SystemImpl*>& Registry() {
  static std::unordered_map<uint32_t, SystemImpl*> registry;
  return registry;
}
// Starts at 1 and only counts up, so serial 0 is never registered and a handle naming it resolves
// to nothing.
uint32_t gNextSerial = 1;

}  // namespace

// Each new system takes the next serial and registers itself; channel handles carry this serial
// instead of a pointer.
SystemImpl::SystemImpl() : serial(gNextSerial++) { Registry()[serial] = this; }

SystemImpl::~SystemImpl() {
  Shutdown();
  // Unregistered after Shutdown, so handles still held resolve to null from here on.
  Registry().erase(serial);
}

Voice* SystemImpl::Resolve(const Channel& channel) {
  auto found = Registry().find(ChannelAccess::SystemOf(channel));
  if (found == Registry().end()) return nullptr;
  SystemImpl* system = found->second;
  uint32_t slot = ChannelAccess::SlotOf(channel);
  // Only an initialised system has live slots, and the size check keeps any slot index outside the
  // vector from being read.
  if (!system->initialized || slot >= system->voices.size()) return nullptr;
  Voice& voice = system->voices[slot];
  // Free moves the slot's generation on, so a handle from an earlier play of this slot no longer
  // matches.
  if (!voice.busy || voice.generation != ChannelAccess::GenerationOf(channel)) return nullptr;
  system->output.MakeCurrent();
  // A play that ran out since the last update is over now, not at the next update.
  if (!voice.Service()) {
    voice.Free();
    return nullptr;
  }
  return &voice;
}

Result SystemImpl::CreateSound(const char* path, Mode mode, bool stream, Sound** out) {
  if (out == nullptr) return Result::ErrInvalidParam;
  *out = nullptr;
  if (path == nullptr || !ValidMode(mode)) return Result::ErrInvalidParam;
  if (!initialized) return Result::ErrUninitialized;
  std::unique_ptr<Decoder> decoder;
  Result opened = Decoder::Open(path, &decoder);
  if (opened != Result::Ok) return opened;

  auto sound = std::make_unique<SoundImpl>();
  sound->system = this;
  sound->stream = stream;
  sound->path = path;
  sound->mode = LoopBits(mode);
  sound->fileChannels = decoder->FileChannels();
  sound->sampleRate = decoder->SampleRate();
  if (stream) {
    // The header's count, or 0 when it announces none; it may be an estimate, and getLength
    // reports it for streams.
    sound->length = decoder->AnnouncedFrames() > 0 ? static_cast<uint64_t>(decoder->AnnouncedFrames()) : 0;
  } else {
    std::vector<float> samples;
    decoder->ReadAll(&samples);
    // Decoded samples are interleaved stereo, so two floats make one frame.
    sound->length = samples.size() / 2;
    // alBufferData takes its byte size as an int: stereo floats at 48000 Hz are 384000 bytes a
    // second, so about 5592 seconds fit.
    if (samples.size() * sizeof(float) > static_cast<size_t>(INT_MAX)) return Result::ErrMemory;
    if (!samples.empty()) {
      output.MakeCurrent();
      // Clears any earlier error so the check below sees only these two calls.
      alGetError();
      alGenBuffers(1, &sound->buffer);
      alBufferData(sound->buffer, AL_FORMAT_STEREO_FLOAT32, samples.data(),
                   static_cast<ALsizei>(samples.size() * sizeof(float)), sound->sampleRate);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &sound->buffer);
        return Result::ErrMemory;
      }
    }
  }
  *out = sound.get();
  sounds.push_back(std::move(sound));
  return Result::Ok;
}

Voice* SystemImpl::FreeSlot() {
  for (Voice& voice : voices) {
    if (!voice.busy) return &voice;
  }
  return nullptr;
}

Voice* SystemImpl::LeastImportant() {
  Voice* victim = nullptr;
  for (Voice& voice : voices) {
    if (!voice.busy) continue;
    if (victim == nullptr || voice.priority > victim->priority ||
        (voice.priority == victim->priority && voice.startOrder < victim->startOrder)) {
      victim = &voice;
    }
  }
  return victim;
}

Result SystemImpl::Play(SoundImpl* sound, bool paused, Channel* out) {
  if (out != nullptr) *out = Channel();
  if (!initialized) return Result::ErrUninitialized;
  if (sound == nullptr || sound->system != this) return Result::ErrInvalidParam;
  // A stream's file is opened before any channel is taken, so a failed play steals nothing.
  std::unique_ptr<Decoder> decoder;
  if (sound->stream) {
    Result opened = Decoder::Open(sound->path, &decoder);
    if (opened != Result::Ok) return opened;
  }
  output.MakeCurrent();
  Voice* voice = FreeSlot();
  if (voice == nullptr) {
    ServiceAll();  // plays that ended since the last update free their slots
    voice = FreeSlot();
  }
  if (voice == nullptr) {
    // Steal the least important play (the oldest among equals), never a more important one.
    voice = LeastImportant();
    // A larger priority number is less important: a victim at 128 is refused to a sound at 200,
    // but given to one at 128 or 100.
    if (voice == nullptr || voice->priority < sound->priority) return Result::ErrChannelAlloc;
    voice->Free();
  }
  // nextOrder only grows, so startOrder ranks plays by age for LeastImportant.
  Result started = voice->Start(sound, std::move(decoder), paused, nextOrder++);
  if (started != Result::Ok) return started;
  if (out != nullptr)
    *out = ChannelAccess::Make(serial, static_cast<uint32_t>(voice - voices.data()), voice->generation);
  return Result::Ok;
}

void SystemImpl::ReleaseSound(SoundImpl* sound) {
  output.MakeCurrent();
  for (Voice& voice : voices) {
    if (voice.busy && voice.sound == sound) voice.Free();
  }
  // The slots using the sound are freed first, so its buffer is no longer queued on any source
  // when it is deleted.
  if (sound->buffer != 0) alDeleteBuffers(1, &sound->buffer);
  for (auto it = sounds.begin(); it != sounds.end(); ++it) {
    if (it->get() == sound) {
      // Erasing the owning pointer destroys the sound, so the caller's Sound pointer dangles after
      // this.
      sounds.erase(it);
      break;
    }
  }
}

void SystemImpl::ServiceAll() {
  for (Voice& voice : voices) {
    if (voice.busy && !voice.Service()) voice.Free();
  }
}

void SystemImpl::Shutdown() {
  if (output.IsOpen()) {
    output.MakeCurrent();
    for (Voice& voice : voices) voice.Destroy();
    for (auto& sound : sounds) {
      if (sound->buffer != 0) alDeleteBuffers(1, &sound->buffer);
    }
  }
  voices.clear();
  sounds.clear();
  output.Close();
  // Shutdown can run twice (after a failed init, then in the destructor); after the first run
  // nothing is open and the lists are empty.
  initialized = false;
}

}  // namespace snd
