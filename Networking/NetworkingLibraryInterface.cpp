// The networking system's phases.
#include "Networking/NetworkingLibraryInterface.h"

#include "Core/CoreServices.h"
#include "Core/Print.h"

void NetworkingInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_ARGUMENTS_ONLY);
}

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void NetworkingInterface::Load() { PrintRaw("LoadNetworking\n"); }
void NetworkingInterface::Start() { PrintRaw("StartNetworking\n"); }
void NetworkingInterface::Update(float) {}
void NetworkingInterface::Exit() { PrintRaw("ExitNetworking\n"); }
void NetworkingInterface::Unload() { PrintRaw("UnloadNetworking\n"); }
