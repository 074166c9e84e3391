// One file of a sound effect or of a voice-over, with the channel of its latest play.
#pragma once

#include "Platform/Sound/Channel.h"

namespace snd {
class Sound;
class System;
}  // namespace snd

// Held by value in the sound and voice-over catalogues. Channel calls reach only the latest
// play; a play that has ended (or never started) makes them do nothing.
class SoundVariant {
 public:
  SoundVariant() = default;
  explicit SoundVariant(snd::Sound* sound) : pSound_(sound) {}

  // Plays the variant once at `volume` x its own factor. With `restart` the previous play
  // stops first; without it the previous play goes on, no longer reachable from here.
  // Returns the new channel (null when the sound system could not start it).
  snd::Channel Play(snd::System* system, bool restart, float volume);

  // Channel calls on the latest play.
  void Stop();
  void Pause();
  void Unpause();
  // Volume 0 on the latest play.
  void Mute();
  // Volume `volume` x the variant's own factor on the latest play.
  void SetVolume(float volume);

  snd::Sound* GetSound() const { return pSound_; }
  snd::Channel GetChannel() const { return pChannel_; }

 private:
  snd::Channel pChannel_;         // latest play; null until the first
  snd::Sound* pSound_ = nullptr;  // owned by the sound system
  float fVolume_ = 1.0f;
};
