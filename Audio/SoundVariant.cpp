// Playing one variant of a sound or voice-over and steering its latest play.
#include "Audio/SoundVariant.h"

#include "Platform/Sound/System.h"

snd::Channel SoundVariant::Play(snd::System* system, bool restart, float volume) {
  if (restart) pChannel_.stop();
  system->playSound(pSound_, true, &pChannel_);
  pChannel_.setVolume(fVolume_ * volume);
  pChannel_.setPaused(false);
  return pChannel_;
}

void SoundVariant::Stop() { pChannel_.stop(); }
void SoundVariant::Pause() { pChannel_.setPaused(true); }
void SoundVariant::Unpause() { pChannel_.setPaused(false); }
void SoundVariant::Mute() { pChannel_.setVolume(0.0f); }
void SoundVariant::SetVolume(float volume) { pChannel_.setVolume(fVolume_ * volume); }
