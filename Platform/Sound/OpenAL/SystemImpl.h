// What a System holds behind its public face, and how channel handles find their slot
// (internal to the layer).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Sound/OpenAL/AlOutput.h"
#include "Platform/Sound/OpenAL/SoundImpl.h"
#include "Platform/Sound/OpenAL/Voice.h"
#include "Platform/Sound/System.h"

namespace snd {

class SystemImpl final : public System {
 public:
  SystemImpl();
  ~SystemImpl();

  // The slot a handle names, with its system's context made current; null when the handle
  // is default, its system is gone, or the play has stopped, ended or been stolen.
  static Voice* Resolve(const Channel& channel);

  Result CreateSound(const char* path, Mode mode, bool stream, Sound** out);
  Result Play(SoundImpl* sound, bool paused, Channel* out);
  void ReleaseSound(SoundImpl* sound);
  // Frees every slot whose play is over.
  void ServiceAll();
  void Shutdown();

  uint32_t serial = 0;
  OutputSettings settings;
  SpeakerMode speakerMode = SpeakerMode::Stereo;
  int outputChannels = 0;  // 0: from the speaker mode
  Resampler resampler = Resampler::Linear;
  bool initialized = false;
  AlOutput output;
  std::vector<Voice> voices;  // sized once by init, so slots never move
  std::vector<std::unique_ptr<SoundImpl>> sounds;
  uint64_t nextOrder = 1;
  std::vector<float> frame;  // the last loopback frame

 private:
  Voice* FreeSlot();
  Voice* LeastImportant();
};

inline SystemImpl* Impl(System* system) { return static_cast<SystemImpl*>(system); }
inline const SystemImpl* Impl(const System* system) { return static_cast<const SystemImpl*>(system); }

// Builds and reads handles; only the layer makes them.
struct ChannelAccess {
  static Channel Make(uint32_t system, uint32_t slot, uint32_t generation) { return Channel(system, slot, generation); }
  static uint32_t SystemOf(const Channel& c) { return c.system_; }
  static uint32_t SlotOf(const Channel& c) { return c.slot_; }
  static uint32_t GenerationOf(const Channel& c) { return c.generation_; }
};

}  // namespace snd
