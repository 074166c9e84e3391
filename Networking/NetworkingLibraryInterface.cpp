// The networking system's phases.
#include "Networking/NetworkingLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void NetworkingInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_ARGUMENTS_ONLY);
}

void NetworkingInterface::Load() { std::printf("LoadNetworking\n"); }
void NetworkingInterface::Start() { std::printf("StartNetworking\n"); }
void NetworkingInterface::Update(float) {}
void NetworkingInterface::Exit() { std::printf("ExitNetworking\n"); }
void NetworkingInterface::Unload() { std::printf("UnloadNetworking\n"); }
