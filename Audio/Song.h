// One named piece of music: a set of interchangeable streamed files, one of them played at a time.
#pragma once

#include <string>
#include <vector>

#include "Platform/Sound/Channel.h"

namespace snd {
class Sound;
class System;
}  // namespace snd

// Filled by the music catalogue scan: a name, then paths, then Load opens one stream per path.
// Channel calls on a song that has not played, or whose play has ended, do nothing.
class Song {
 public:
  Song() = default;

  // Opens one stream per path, in path order. A path that cannot be opened as a stream (a
  // folder, an unreadable file) fails "Failed to allocate song".
  void Load(snd::System* system);

  // Stops the song's previous play and starts one of its streams, chosen with rand(), at
  // `volume` x the song's own factor, looping forever when `loop` is set, else once, with the
  // highest priority. Returns the new channel; a song without streams plays nothing and
  // returns a null channel.
  snd::Channel Play(snd::System* system, bool loop, float volume);

  // Channel calls on the latest play.
  void Stop();
  void Pause();
  void Unpause();
  // Volume 0 on the latest play (music muting works on volumes, not on the channel's mute).
  void Mute();
  // Volume `volume` x the song's own factor on the latest play.
  void SetVolume(float volume);

  void SetName(const std::string& name) { sName_ = name; }
  const std::string& GetName() const { return sName_; }
  // Appends a file path (relative to the working folder) for Load.
  void AddPath(const std::string& path) { vecPaths_.push_back(path); }
  const std::vector<std::string>& GetPaths() const { return vecPaths_; }
  const std::vector<snd::Sound*>& GetStreams() const { return vecStreams_; }
  snd::Channel GetChannel() const { return pChannel_; }

 private:
  std::vector<snd::Sound*> vecStreams_;  // owned by the sound system
  snd::Channel pChannel_;                // latest play; null until the first
  std::vector<std::string> vecPaths_;
  std::string sName_;
  float fVolume_ = 1.0f;
};
