// The system list and its phase passes.
#include "Core/Bootstrapper/SystemList.h"

#include "Core/CoreServices.h"
#include "Core/ISystem.h"
#include "Core/MemoryManager.h"

namespace {
// The one list every pass walks; while it is null (before SetSystemList, or after DeleteSystems)
// every pass returns at once and touches nothing.
SystemList* gSystems = nullptr;

template <class Phase>
void ForEachSystem(Phase phase) {
  if (gSystems == nullptr) return;
  for (ISystem* system : *gSystems) phase(system);
}
}  // namespace

SystemList* GetSystemList() { return gSystems; }
// DeleteSystems later deletes the list stored here and each system in it, so the list and its
// systems must come from new.
void SetSystemList(SystemList* systems) { gSystems = systems; }

void SynchronizeSystems() {
  ForEachSystem([](ISystem* system) {
    // Built anew for every system: the table pointer is read each time.
    void* args[4] = {GetCoreServices().pRootDatabase, GetMemoryManagers(), GetCoreServices().pThreadManager, nullptr};
    // The count matches the array's length, trailing null included.
    system->Synchronize(args, 4);
  });
}

void LoadSystems() {
  ForEachSystem([](ISystem* system) { system->Load(); });
}
void StartSystems() {
  ForEachSystem([](ISystem* system) { system->Start(); });
}
void UpdateSystems(float dt) {
  ForEachSystem([dt](ISystem* system) { system->Update(dt); });
}
void ExitSystems() {
  ForEachSystem([](ISystem* system) { system->Exit(); });
}
void UnloadSystems() {
  ForEachSystem([](ISystem* system) { system->Unload(); });
}

// The systems go first, then the list that holds them, and the global is cleared so that a later
// pass finds null and skips.
void DeleteSystems() {
  ForEachSystem([](ISystem* system) { delete system; });
  delete gSystems;
  gSystems = nullptr;
}
