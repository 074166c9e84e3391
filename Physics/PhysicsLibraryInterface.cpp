// The physics system's phases.
#include "Physics/PhysicsLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"

void PhysicsInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }

void PhysicsInterface::Load() { std::printf("LoadPhysics\n"); }
void PhysicsInterface::Start() { std::printf("StartPhysics\n"); }
void PhysicsInterface::Update(float) {}
void PhysicsInterface::Exit() { std::printf("ExitPhysics\n"); }
void PhysicsInterface::Unload() { std::printf("UnloadPhysics\n"); }
