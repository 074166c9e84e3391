// A song's streams and its one current play.
#include "Audio/Song.h"

#include <cstdlib>

#include "Core/Assert.h"
#include "Core/Print.h"
#include "Platform/Sound/Result.h"
#include "Platform/Sound/System.h"

void Song::Load(snd::System* system) {
  for (const std::string& path : vecPaths_) {
    snd::Sound* stream = nullptr;
    snd::Result result = system->createStream(path.c_str(), snd::kModeDefault, &stream);
    if (result != snd::Result::Ok) {
      // The check's own text does not say which file failed; this line does.
      Print(PrintArea::Audio, "\"%s\" cannot be opened: %s\n", path.c_str(), snd::ErrorString(result));
      HP_FAIL_IF_TEXT(result != snd::Result::Ok, "result != FMOD_OK", "Failed to allocate song");
      continue;
    }
    vecStreams_.push_back(stream);
  }
}

snd::Channel Song::Play(snd::System* system, bool loop, float volume) {
  // A plain file or an empty folder in the music folder makes a song with nothing to play.
  if (vecStreams_.empty()) return snd::Channel();
  const unsigned index = static_cast<unsigned>(std::rand()) % static_cast<unsigned>(vecStreams_.size());
  pChannel_.stop();
  system->playSound(vecStreams_[index], true, &pChannel_);
  pChannel_.setVolume(fVolume_ * volume);
  if (loop) {
    pChannel_.setLoopCount(-1);
    pChannel_.setMode(snd::kModeLoopNormal);
  } else {
    pChannel_.setMode(snd::kModeLoopOff);
    pChannel_.setLoopCount(0);
  }
  pChannel_.setPaused(false);
  // Music is never the channel given up when every channel is busy.
  pChannel_.setPriority(snd::kPriorityMost);
  return pChannel_;
}

void Song::Stop() { pChannel_.stop(); }
void Song::Pause() { pChannel_.setPaused(true); }
void Song::Unpause() { pChannel_.setPaused(false); }
void Song::Mute() { pChannel_.setVolume(0.0f); }
void Song::SetVolume(float volume) { pChannel_.setVolume(fVolume_ * volume); }
