// The scripting system's phases.
#include "AI/AILibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void AIInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER); }

void AIInterface::Load() { std::printf("LoadAI\n"); }
void AIInterface::Start() { std::printf("StartAI\n"); }
void AIInterface::Update(float) {}
void AIInterface::Exit() { std::printf("ExitAI\n"); }
void AIInterface::Unload() { std::printf("UnloadAI\n"); }
