// The audio message listeners: argument checks, then the audio object's playback calls.
#include <cstdio>
#include <string>

#include "Audio/AudioArguments.h"
#include "Audio/AudioSys.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"

namespace {

struct ListenerEntry {
  const char* message;
  ListenerFunction function;
};

// Registration order.
const ListenerEntry kListeners[] = {
    {"StopAllSounds", &AudioSys::OnStopAllSounds},
    {"Keyboard", &AudioSys::OnKeyboard},
    {"PlaySong", &AudioSys::OnPlaySong},
    {"StopSong", &AudioSys::OnStopSong},
    {"PlaySound", &AudioSys::OnPlaySound},
    {"StopSound", &AudioSys::OnStopSound},
    {"PlayVO", &AudioSys::OnPlayVO},
    {"StopVO", &AudioSys::OnStopVO},
    {"GamePaused", &AudioSys::OnPauseAudio},
    {"PauseAudio", &AudioSys::OnPauseAudio},
    {"UnpauseMusic", &AudioSys::OnUnpauseMusic},
    {"GameUnpaused", &AudioSys::OnGameUnpaused},
    {"ToggleSoundsMuteMSG", &AudioSys::OnToggleSoundsMute},
    {"WindowActivated", &AudioSys::OnWindowActivated},
    {"ToggleMusicMuteMSG", &AudioSys::OnToggleMusicMute},
};

// Removal order.
const ListenerEntry kRemovals[] = {
    {"Keyboard", &AudioSys::OnKeyboard},
    {"PlaySong", &AudioSys::OnPlaySong},
    {"StopSong", &AudioSys::OnStopSong},
    {"StopAllSounds", &AudioSys::OnStopAllSounds},
    {"PlaySound", &AudioSys::OnPlaySound},
    {"StopSound", &AudioSys::OnStopSound},
    {"GamePaused", &AudioSys::OnPauseAudio},
    {"PauseAudio", &AudioSys::OnPauseAudio},
    {"UnpauseMusic", &AudioSys::OnUnpauseMusic},
    {"GameUnpaused", &AudioSys::OnGameUnpaused},
    {"ToggleSoundsMuteMSG", &AudioSys::OnToggleSoundsMute},
    {"WindowActivated", &AudioSys::OnWindowActivated},
    {"ToggleMusicMuteMSG", &AudioSys::OnToggleMusicMute},
    {"PlayVO", &AudioSys::OnPlayVO},
    {"StopVO", &AudioSys::OnStopVO},
};

// Reads the one string argument of the stop messages.
bool ReadName(const char* message, AbstractPointerBase** args, unsigned count, std::string* name) {
  if (ReadStringArgument(args, count, 0, name)) return true;
  ReportIgnoredMessage(message, "(string name)", count);
  return false;
}

}  // namespace

void AudioSys::RegisterListeners() {
  for (const ListenerEntry& entry : kListeners) Messages().AddListener(entry.message, entry.function, "");
}

void AudioSys::RemoveListeners() {
  for (const ListenerEntry& entry : kRemovals) Messages().RemoveListener(entry.message, entry.function, "");
}

void AudioSys::OnStopAllSounds(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->StopAll();
}

void AudioSys::OnKeyboard(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {}

void AudioSys::OnPlaySong(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::printf(" arg count is %d\n", static_cast<int>(count));
  std::string song;
  double loop = 0.0;
  double volume = 1.0;
  // The volume is read only with exactly three arguments; a fourth makes it 1.0.
  if (!ReadStringArgument(args, count, 0, &song) || !ReadNumberArgument(args, count, 1, &loop) ||
      (count == 3 && !ReadNumberArgument(args, count, 2, &volume))) {
    ReportIgnoredMessage("PlaySong", "(string song, number loop[, number volume])", count);
    return;
  }
  // Only exactly 1.0 loops.
  if (AudioSys* audio = Instance()) audio->PlaySong(song, loop == 1.0, volume);
}

void AudioSys::OnStopSong(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::string song;
  if (!ReadName("StopSong", args, count, &song)) return;
  if (AudioSys* audio = Instance()) audio->StopSong(song);
}

void AudioSys::OnPlaySound(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::string sound;
  bool restart = false;
  double volume = 1.0;
  if (!ReadStringArgument(args, count, 0, &sound) || !ReadFlagArgument(args, count, 1, &restart) ||
      (count > 2 && !ReadNumberArgument(args, count, 2, &volume))) {
    ReportIgnoredMessage("PlaySound", "(string sound, flag restart[, number volume])", count);
    return;
  }
  if (AudioSys* audio = Instance()) audio->PlaySound(sound, restart, static_cast<float>(volume));
}

void AudioSys::OnStopSound(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::string sound;
  if (!ReadName("StopSound", args, count, &sound)) return;
  if (AudioSys* audio = Instance()) audio->StopSound(sound);
}

void AudioSys::OnPlayVO(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::string voice;
  bool restart = false;
  if (!ReadStringArgument(args, count, 0, &voice) || !ReadFlagArgument(args, count, 1, &restart)) {
    ReportIgnoredMessage("PlayVO", "(string voice-over, flag restart)", count);
    return;
  }
  if (AudioSys* audio = Instance()) audio->PlayVO(voice, restart);
}

void AudioSys::OnStopVO(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  std::string voice;
  if (!ReadName("StopVO", args, count, &voice)) return;
  if (AudioSys* audio = Instance()) audio->StopVO(voice);
}

void AudioSys::OnPauseAudio(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->PauseAll();
}

void AudioSys::OnUnpauseMusic(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->pMusicChannel_.setPaused(false);
}

void AudioSys::OnGameUnpaused(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->UnpauseAll();
}

void AudioSys::OnToggleSoundsMute(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->ToggleSoundsMute();
}

void AudioSys::OnWindowActivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->WindowActivated();
}

void AudioSys::OnToggleMusicMute(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->ToggleMusicMute();
}
