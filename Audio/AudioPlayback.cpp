// What the audio messages do: playing, stopping, pausing and muting songs, sounds and voice-overs.
#include <cstdlib>
#include <string>

#include "Audio/AudioMessages.h"
#include "Audio/AudioSys.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/MessageHandler.h"

namespace {

// rand() picks one of `count` (> 0) interchangeable entries.
unsigned RandomIndex(size_t count) { return static_cast<unsigned>(std::rand()) % static_cast<unsigned>(count); }

// The variants of `name`, or null when it has none; never adds an entry.
std::vector<SoundVariant>* FindVariants(VariantCatalogue& catalogue, const std::string& name) {
  auto found = catalogue.find(name);
  return found == catalogue.end() || found->second.empty() ? nullptr : &found->second;
}

template <class Action>
void ForEachVariant(VariantCatalogue& catalogue, Action action) {
  for (auto& [name, variants] : catalogue) {
    for (SoundVariant& variant : variants) action(variant);
  }
}

template <class Action>
void ForEachSong(SongCatalogue& catalogue, Action action) {
  for (auto& [name, song] : catalogue) action(*song);
}

}  // namespace

void AudioSys::PlaySong(const std::string& name, bool loop, double volume) {
  bool playing = false;
  pMusicChannel_.isPlaying(&playing);
  // A request for the song already playing neither restarts it nor changes its loop or volume.
  if (playing && sCurrentSong_ == name) return;
  sCurrentSong_ = name;
  pMusicChannel_.stop();
  pMusicChannel_ = snd::Channel();
  auto found = mapSongs_.find(name);
  if (found == mapSongs_.end()) return;
  pMusicChannel_ = found->second->Play(pSystem_, loop, static_cast<float>(fMusicVolume_ * volume));
}

void AudioSys::StopSong(const std::string& name) {
  auto found = mapSongs_.find(name);
  if (found != mapSongs_.end()) found->second->Stop();
}

void AudioSys::PlaySound(const std::string& name, bool restart, float volume) {
  std::vector<SoundVariant>* variants = FindVariants(mapSounds_, name);
  if (variants == nullptr) return;
  (*variants)[RandomIndex(variants->size())].Play(pSystem_, restart, volume * fSoundVolume_);
}

void AudioSys::StopSound(const std::string& name) {
  if (std::vector<SoundVariant>* variants = FindVariants(mapSounds_, name)) {
    for (SoundVariant& variant : *variants) variant.Stop();
  }
}

void AudioSys::PlayVO(const std::string& name, bool restart) {
  // Set in every case, so every request is answered by one "CurrentVOFinished".
  bVOPlaying_ = true;
  bool playing = false;
  pVOChannel_.isPlaying(&playing);
  // A voice-over never interrupts another, and the request is not kept for later.
  if (playing) return;
  std::vector<SoundVariant>* variants = FindVariants(mapVO_, name);
  if (variants == nullptr) return;
  pVOChannel_ = (*variants)[RandomIndex(variants->size())].Play(pSystem_, restart, fSoundVolume_);
  Messages().PostMessage(msg::CurrentVOStarted);
}

void AudioSys::StopVO(const std::string& name) {
  // The flag stays set: "CurrentVOFinished" follows from Update once the channel is silent.
  if (std::vector<SoundVariant>* variants = FindVariants(mapVO_, name)) {
    for (SoundVariant& variant : *variants) variant.Stop();
  }
}

void AudioSys::StopAll() {
  ForEachSong(mapSongs_, [](Song& song) { song.Stop(); });
  ForEachVariant(mapSounds_, [](SoundVariant& variant) { variant.Stop(); });
  ForEachVariant(mapVO_, [](SoundVariant& variant) { variant.Stop(); });
}

void AudioSys::PauseAll() {
  ForEachVariant(mapSounds_, [](SoundVariant& variant) { variant.Pause(); });
  ForEachVariant(mapVO_, [](SoundVariant& variant) { variant.Pause(); });
  ForEachSong(mapSongs_, [](Song& song) { song.Pause(); });
  pVOChannel_.setPaused(true);
}

void AudioSys::UnpauseAll() {
  ForEachVariant(mapSounds_, [](SoundVariant& variant) { variant.Unpause(); });
  ForEachVariant(mapVO_, [](SoundVariant& variant) { variant.Unpause(); });
  ForEachSong(mapSongs_, [](Song& song) { song.Unpause(); });
  pMusicChannel_.setPaused(false);
  pVOChannel_.setPaused(false);
}

void AudioSys::ApplyMusicMute(bool mute) {
  const float volume = fMusicVolume_;
  ForEachSong(mapSongs_, [mute, volume](Song& song) { mute ? song.Mute() : song.SetVolume(volume); });
}

void AudioSys::ApplySoundMute(bool mute) {
  if (mute) {
    ForEachVariant(mapSounds_, [](SoundVariant& variant) { variant.Mute(); });
    ForEachVariant(mapVO_, [](SoundVariant& variant) { variant.Mute(); });
  } else {
    const float sound = fSoundVolume_, voice = fVOVolume_;
    ForEachVariant(mapSounds_, [sound](SoundVariant& variant) { variant.SetVolume(sound); });
    ForEachVariant(mapVO_, [voice](SoundVariant& variant) { variant.SetVolume(voice); });
  }
  pVOChannel_.setMute(mute);
  pMusicChannel_.setMute(mute);
}

void AudioSys::ToggleSoundsMute() {
  bSoundsMuted_ = !bSoundsMuted_;
  fSoundVolume_ = bSoundsMuted_ ? 0.0f : 1.0f;
  ApplySoundMute(bSoundsMuted_);
}

void AudioSys::ToggleMusicMute() {
  bMusicMuted_ = !bMusicMuted_;
  fMusicVolume_ = bMusicMuted_ ? 0.0f : 1.0f;
  ApplyMusicMute(bMusicMuted_);
}

void AudioSys::WindowActivated() {
  // On the screens nothing else resumes the audio; in game levels the pause flow does it with
  // "GameUnpaused".
  DataHandle<std::string> level = levels::CurrentLevelEntry();
  if (level.IsValid() && levels::IsScreenLevel(*level)) UnpauseAll();
}
