// The physics system's phases.
#include "Physics/PhysicsLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Physics/Physics/Physics.h"

void PhysicsInterface::Synchronize(void** args, int icount) { SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER); }

void PhysicsInterface::Load() { std::printf("LoadPhysics\n"); }

void PhysicsInterface::Start() {
  PHYSICS->Start();
  std::printf("StartPhysics\n");
}

void PhysicsInterface::Update(float dt) {
  DataHandle<bool> paused = Root().GetHandle<bool>(KeyId(KEY_isGamePaused));
  if (paused.IsValid() && *paused) return;
  PHYSICS->Update(dt);
}

void PhysicsInterface::Exit() {
  PHYSICS->Exit();
  std::printf("ExitPhysics\n");
}

void PhysicsInterface::Unload() { std::printf("UnloadPhysics\n"); }
