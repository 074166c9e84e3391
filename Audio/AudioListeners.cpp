// The audio message listeners: the audio table, then the audio object's playback calls.
#include <string>

#include "Audio/AudioMessages.h"
#include "Audio/AudioSys.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Core/Print.h"
#include "Input/InputMessages.h"

namespace {

// clang-format off
// Registration order. Each function reads the arguments its message's declaration names (the
// keyboard's none); a message whose arguments do not fit is ignored with the check's one line.
constexpr auto kListeners = MakeListenerTable("Audio", {
    {msg::StopAllSounds, &AudioSys::OnStopAllSounds},
    {msg::Keyboard, &AudioSys::OnKeyboard, kReadsNoArguments},
    // The argument count is printed for every request, fitting or not.
    {msg::PlaySong, &AudioSys::OnPlaySong, &AudioSys::PrintArgumentCount},
    {msg::StopSong, &AudioSys::OnStopSong},
    {msg::PlaySound, &AudioSys::OnPlaySound},
    {msg::StopSound, &AudioSys::OnStopSound},
    {msg::PlayVO, &AudioSys::OnPlayVO},
    {msg::StopVO, &AudioSys::OnStopVO},
    {msg::GamePaused, &AudioSys::OnPauseAudio},
    {msg::PauseAudio, &AudioSys::OnPauseAudio},
    {msg::UnpauseMusic, &AudioSys::OnUnpauseMusic},
    {msg::GameUnpaused, &AudioSys::OnGameUnpaused},
    {msg::ToggleSoundsMuteMSG, &AudioSys::OnToggleSoundsMute},
    {msg::WindowActivated, &AudioSys::OnWindowActivated},
    {msg::ToggleMusicMuteMSG, &AudioSys::OnToggleMusicMute},
});
// clang-format on

}  // namespace

// Adds each entry of kListeners to the bus Messages() returns, in the table's order.
void AudioSys::RegisterListeners() { AddListenerTable<kListeners>(Messages()); }

// Removes the same table RegisterListeners added, so an entry added there is also taken off here.
void AudioSys::RemoveListeners() { RemoveListenerTable<kListeners>(Messages()); }

// Each listener reaches the audio object through Instance(), so a message delivered while there is
// none does nothing.
void AudioSys::OnStopAllSounds(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->StopAll();
}

// Empty: the keyboard message has no audio effect.
void AudioSys::OnKeyboard(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {}

// Registered as PlaySong's extra step: two arguments print " arg count is 2", whether or not they
// fit.
void AudioSys::PrintArgumentCount(AbstractPointerBase**, unsigned count, AbstractPointerBase**, unsigned) {
  PrintRaw(" arg count is %d\n", static_cast<int>(count));  // a fixed text: raw
}

// Worked example: ("TitleTheme", 1.0) has two arguments, so the volume is 1.0 and the song loops;
// ("TitleTheme", 0, 0.5) plays once at 0.5.
void AudioSys::OnPlaySong(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  // The volume is read only with exactly three arguments; a fourth makes it 1.0.
  const double volume = count == 3 ? NumberArgument(args, 2) : 1.0;
  // Only exactly 1.0 loops.
  if (AudioSys* audio = Instance()) audio->PlaySong(StringArgument(args, 0), NumberArgument(args, 1) == 1.0, volume);
}

void AudioSys::OnStopSong(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->StopSong(StringArgument(args, 0));
}

void AudioSys::OnPlaySound(AbstractPointerBase** args, unsigned count, AbstractPointerBase**, unsigned) {
  // Unlike PlaySong, any count above two reads the third argument: ("Hit", 1, 0.3, 7) plays at
  // 0.3. The volume is narrowed to float for PlaySound.
  const double volume = count > 2 ? NumberArgument(args, 2) : 1.0;
  if (AudioSys* audio = Instance())
    audio->PlaySound(StringArgument(args, 0), FlagArgument(args, 1), static_cast<float>(volume));
}

void AudioSys::OnStopSound(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->StopSound(StringArgument(args, 0));
}

void AudioSys::OnPlayVO(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // Reads the name and the flag only; the argument count is not used.
  if (AudioSys* audio = Instance()) audio->PlayVO(StringArgument(args, 0), FlagArgument(args, 1));
}

void AudioSys::OnStopVO(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->StopVO(StringArgument(args, 0));
}

// Both GamePaused and PauseAudio are routed here, so either one pauses everything.
void AudioSys::OnPauseAudio(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (AudioSys* audio = Instance()) audio->PauseAll();
}

void AudioSys::OnUnpauseMusic(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  // Unpauses the music channel alone, leaving paused sounds paused, whereas GameUnpaused goes
  // through UnpauseAll.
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
