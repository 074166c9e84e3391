// The audio system's phases.
#include "Audio/AudioLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void AudioInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER); }

void AudioInterface::Load() { std::printf("LoadAudio\n"); }
void AudioInterface::Start() { std::printf("StartAudio\n"); }
void AudioInterface::Update(float) {}
void AudioInterface::Exit() { std::printf("ExitAudio\n"); }
void AudioInterface::Unload() { std::printf("UnloadAudio\n"); }
