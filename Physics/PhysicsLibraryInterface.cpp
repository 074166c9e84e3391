// The physics system's phases.
#include "Physics/PhysicsLibraryInterface.h"

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/RootLookup.h"
#include "Core/Print.h"
#include "Physics/Physics/Physics.h"

void PhysicsInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER);
}

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void PhysicsInterface::Load() { PrintRaw("LoadPhysics\n"); }

void PhysicsInterface::Start() {
  PHYSICS->Start();
  PrintRaw("StartPhysics\n");
}

void PhysicsInterface::Update(float dt) {
  const DataHandle<bool> paused = levels::FindRootFlag(KEY_isGamePaused);
  if (paused.IsValid() && *paused) return;
  PHYSICS->Update(dt);
}

void PhysicsInterface::Exit() {
  PHYSICS->Exit();
  PrintRaw("ExitPhysics\n");
}

void PhysicsInterface::Unload() { PrintRaw("UnloadPhysics\n"); }
