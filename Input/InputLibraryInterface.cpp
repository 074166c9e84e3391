// The input system's phases.
#include "Input/InputLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void InputInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER); }

void InputInterface::Load() { std::printf("LoadInput\n"); }
void InputInterface::Start() { std::printf("StartInput\n"); }
void InputInterface::Update(float) {}
void InputInterface::Exit() { std::printf("ExitInput\n"); }
void InputInterface::Unload() { std::printf("UnloadInput\n"); }
