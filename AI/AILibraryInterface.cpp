// The scripting system's phases and its per-frame work.
#include "AI/AILibraryInterface.h"

#include <cstdio>

#include "AI/Script/DataPath.h"
#include "AI/Script/GameGlobals.h"
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptFrameState.h"
#include "AI/Script/ScriptLifecycle.h"
#include "AI/Script/ScriptSlotTable.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"

namespace {

struct ScriptListener {
  const char* message;
  ListenerFunction callback;
};

// In registration order: where a message has several listeners they run in this order, and
// all of them before those the later systems register in their own Start.
constexpr ScriptListener kListeners[] = {
    {"ResourceReloaded", &OnResourceReloaded},
    {"msgObjectCreated", &OnObjectCreated},
    {"msgLevelObjectCreated", &OnObjectCreated},
    {"msgObjectDestroyed", &OnObjectDestroyed},
    {"LevelInitializeComplete", &OnLevelInitializeComplete},
    {"ConsolePrint", &OnConsolePrint},
    {"UnloadAllLevels", &OnUnloadAllLevels},
    {"LevelSwitched", &OnLevelSwitched},
    {"UnloadLevel", &OnUnloadLevel},
};

void UpdateCurrentLevelScripts() {
  DataHandle<Database> level = CurrentLevelNode();
  if (level.pData_ == nullptr) return;
  const std::string levelName = level.pData_->GetName();
  for (const std::string& entry : ListedScriptPaths(levelName)) {
    DataHandle<Database> component = FindListedComponent(levelName, entry);
    if (component.pData_ != nullptr) CallScriptFunction(component, "Update");
  }
}

}  // namespace

void AIInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER);
}

void AIInterface::Load() {
  Database& root = Root();
  root.Add<double>(0.0, "Count");
  ScriptSlotTable::Init();
  AddGameGlobals(root);
  std::printf("LoadAI\n");
}

void AIInterface::Start() {
  std::printf("StartAI\n");
  for (const ScriptListener& listener : kListeners) Messages().AddListener(listener.message, listener.callback);
}

void AIInterface::Update(float dt) {
  AdvanceStickRepeatTimers(static_cast<double>(dt));
  if (IsMenuOpen()) {
    DataHandle<Database> globals = ResolveDataPath("GlobalVariables", nullptr);
    if (globals.pData_ != nullptr) WriteClockValues(*globals.pData_);
  }
  Database& root = Root();
  if (root.GetType(KeyId(KEY_Count)) == META_DOUBLE) *root.GetHandle<double>(KeyId(KEY_Count)) += 1.0;
  UpdateCurrentLevelScripts();
}

void AIInterface::Exit() {
  for (const ScriptListener& listener : kListeners) Messages().RemoveListener(listener.message, listener.callback);
  std::printf("ExitAI\n");
}

void AIInterface::Unload() { std::printf("UnloadAI\n"); }
