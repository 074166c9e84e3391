// The process-wide list of engine systems and the passes that drive them through their phases.
#pragma once

#include <vector>

class ISystem;

using SystemList = std::vector<ISystem*>;

// The list start-up fills (null before it and after DeleteSystems).
SystemList* GetSystemList();
void SetSystemList(SystemList* systems);

// One pass each, in list order. Synchronize passes {root, size-class table, thread pool, null}, 4.
void SynchronizeSystems();
void LoadSystems();
void StartSystems();
// Calls Update(dt) on every system; also used by the level manager during a switch.
void UpdateSystems(float dt);
void ExitSystems();
void UnloadSystems();
// Deletes every system and the list itself.
void DeleteSystems();
