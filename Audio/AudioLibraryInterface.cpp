// The audio system's phases.
#include "Audio/AudioLibraryInterface.h"

#include <string>

#include "Audio/AudioSys.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

void AudioInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER);
}

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void AudioInterface::Load() { PrintRaw("LoadAudio\n"); }

void AudioInterface::Start() {
  AudioSys* audio = new AudioSys();
  AudioSys::SetInstance(audio);
  audio->Init();
  Messages().PostMessage(msg::PlaySong, "TitleTheme", 1.0);
}

void AudioInterface::Update(float dt) {
  if (AudioSys* audio = AudioSys::Instance()) audio->Update(dt);
}

void AudioInterface::Exit() {
  PrintRaw("ExitAudio\n");
  AudioSys* audio = AudioSys::Instance();
  if (audio == nullptr) return;
  audio->Release();
  delete audio;  // clears the process-wide pointer
}

void AudioInterface::Unload() { PrintRaw("UnloadAudio\n"); }
