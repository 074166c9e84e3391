// The audio system's one object: the sound system, the catalogues of songs, sounds and
// voice-overs, and the playback state that the audio messages steer.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Audio/Song.h"
#include "Audio/SoundVariant.h"
#include "Core/MessageListener.h"
#include "Platform/Sound/Channel.h"

class AbstractPointerBase;
namespace snd {
class System;
}  // namespace snd

// Song name -> song (exact, case-sensitive names).
using SongCatalogue = std::unordered_map<std::string, std::unique_ptr<Song>>;
// Sound or voice-over name -> its variants, in folder listing order.
using VariantCatalogue = std::unordered_map<std::string, std::vector<SoundVariant>>;

// Main thread only: built in the audio system's Start, driven by its Update and by the
// listeners of the audio messages, destroyed in its Exit.
class AudioSys {
 public:
  AudioSys() = default;
  // Removes the audio listeners and frees the songs; makes no sound-system call.
  ~AudioSys();
  AudioSys(const AudioSys&) = delete;
  AudioSys& operator=(const AudioSys&) = delete;

  // The process-wide audio object, or null when none is set.
  static AudioSys* Instance();
  static void SetInstance(AudioSys* audio);

  // Becomes the process-wide object, registers the audio listeners, sets up the sound system
  // (fatal: "Failed to create FMOD system", "Failed to initialize system") and fills the
  // catalogues from Assets/Audio.
  void Init();
  // Fills the sound, voice-over and song catalogues (fatal when a file cannot be opened).
  void LoadCatalogues(snd::System* system);
  // Once a frame: the sound system's update, then "CurrentVOFinished" when a requested
  // voice-over has gone silent. `dt` is not used.
  void Update(float dt);
  // Releases the sound system; every sound and channel ends with it.
  void Release();

  // Pauses every variant and song and the voice-over channel.
  void PauseAll();
  // Resumes every variant and song, then the music and voice-over channels.
  void UnpauseAll();
  // Music muting: volume 0 on every song, or back to the music factor.
  void ApplyMusicMute(bool mute);
  // Sound muting: volume 0 on every variant and mute on the voice-over and music channels,
  // or the variants back to their factors and both channels unmuted.
  void ApplySoundMute(bool mute);

  // What the listeners do once their arguments are read (AudioPlayback.cpp). Names not in
  // their catalogue play and stop nothing and never add an entry; "PlaySong" of such a name
  // still makes it current and stops the music. "WindowActivated" with no root
  // "CurrentLevel" does nothing.
  void PlaySong(const std::string& name, bool loop, double volume);
  void StopSong(const std::string& name);
  void PlaySound(const std::string& name, bool restart, float volume);
  void StopSound(const std::string& name);
  void PlayVO(const std::string& name, bool restart);
  void StopVO(const std::string& name);
  void StopAll();
  void ToggleSoundsMute();
  void ToggleMusicMute();
  void WindowActivated();

  // The listeners of the fifteen audio messages (AudioListeners.cpp; "GamePaused" and
  // "PauseAudio" share OnPauseAudio). The audio listener table registers them behind the one
  // argument check; each acts on the process-wide object.
  static Listener OnStopAllSounds;
  static Listener OnKeyboard;
  static Listener OnPlaySong;
  static Listener OnStopSong;
  static Listener OnPlaySound;
  static Listener OnStopSound;
  static Listener OnPlayVO;
  static Listener OnStopVO;
  static Listener OnPauseAudio;
  static Listener OnUnpauseMusic;
  static Listener OnGameUnpaused;
  static Listener OnToggleSoundsMute;
  static Listener OnWindowActivated;
  static Listener OnToggleMusicMute;
  // Prints " arg count is N" for every "PlaySong" delivered, ahead of the argument check.
  static Listener PrintArgumentCount;

  // Read-only views of the state, for the engine's tools and tests.
  snd::System* GetSoundSystem() const { return pSystem_; }
  const SongCatalogue& GetSongs() const { return mapSongs_; }
  const VariantCatalogue& GetSounds() const { return mapSounds_; }
  const VariantCatalogue& GetVO() const { return mapVO_; }
  snd::Channel GetMusicChannel() const { return pMusicChannel_; }
  snd::Channel GetVOChannel() const { return pVOChannel_; }
  const std::string& GetCurrentSong() const { return sCurrentSong_; }
  bool AreSoundsMuted() const { return bSoundsMuted_; }
  bool IsMusicMuted() const { return bMusicMuted_; }
  bool IsVOPlaying() const { return bVOPlaying_; }

 private:
  static void RegisterListeners();
  static void RemoveListeners();

  bool bSoundsMuted_ = false;
  bool bMusicMuted_ = false;
  snd::Channel pMusicChannel_;  // the song started last
  snd::Channel pVOChannel_;     // the voice-over started last
  snd::System* pSystem_ = nullptr;
  SongCatalogue mapSongs_;
  VariantCatalogue mapSounds_;
  VariantCatalogue mapVO_;
  std::string sCurrentSong_;
  float fSoundVolume_ = 1.0f;  // sounds and voice-overs as they start; 0 while sounds are muted
  float fMusicVolume_ = 1.0f;  // songs; 0 while music is muted
  float fVOVolume_ = 1.0f;     // voice-overs when sounds are unmuted
  bool bVOPlaying_ = false;    // a voice-over was requested and "CurrentVOFinished" is due
};
