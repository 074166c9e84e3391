// The scripting system's phases and its per-frame work.
#include "AI/AILibraryInterface.h"

#include "AI/AIMessages.h"
#include "AI/Events/InputEvents.h"
#include "AI/Events/StickRepeatTimers.h"
#include "AI/GameFlow/GameGlobals.h"
#include "AI/GameFlow/PauseFlow.h"
#include "AI/Menu/MenuControls.h"
#include "AI/Menu/MenuMessages.h"
#include "AI/Menu/MenuSystem.h"
#include "AI/Requests/ScriptRequests.h"
#include "AI/Script/DataPath.h"
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptLifecycle.h"
#include "AI/Script/ScriptSlotTable.h"
#include "AI/ScriptEventMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Core/Print.h"
#include "Input/InputMessages.h"

namespace {

// In registration order: where a message has several listeners they run in this order, and
// all of them before those the later systems register in their own Start.
constexpr ArgumentList kObjectAndThree = Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number});
constexpr ArgumentList kObjectAndTwo = Expects({Arg::String, Arg::Number, Arg::Number});
constexpr ArgumentList kObjectAndOne = Expects({Arg::String, Arg::Number});

// In registration order: where a message has several listeners they run in this order, and
// all of them before those the later systems register in their own Start.
constexpr auto kListeners = MakeListenerTable("Scripting", {
    {msg::ResourceReloaded, &OnResourceReloaded, Expects({Arg::String})},
    {msg::Mouse, &OnMouse, Expects({Arg::Value})},
    {msg::scr::SetControllerVibration, &OnSetControllerVibration, Expects({Arg::Number, Arg::Number, Arg::Number})},
    {msg::msgObjectCreated, &OnObjectCreated, Expects({Arg::Value, Arg::String, Arg::String})},
    {msg::msgLevelObjectCreated, &OnObjectCreated, Expects({Arg::Value, Arg::String, Arg::String})},
    {msg::msgObjectDestroyed, &OnObjectDestroyed, Expects({Arg::String, Arg::String})},
    {msg::LevelInitializeComplete, &OnLevelInitializeComplete, Expects({Arg::String})},
    {msg::ConsolePrint, &OnConsolePrint, Expects({Arg::String})},
    {msg::UnloadAllLevels, &OnUnloadAllLevels, kNoArguments},
    {msg::LevelSwitched, &OnLevelSwitched, Expects({Arg::String, Arg::String})},
    {msg::Keyboard, &OnKeyboard, Expects({Arg::Value})},
    {msg::XboxController, &OnXboxController, Expects({Arg::Value})},
    {msg::UnloadLevel, &OnUnloadLevel, Expects({Arg::String})},
    {msg::scr::AddRelativeForceToObject, &OnAddRelativeForceToObject, kObjectAndThree},
    {msg::scr::AddForceToObject, &OnAddForceToObject, kObjectAndThree},
    {msg::scr::RotateObjectAboutY, &OnRotateObjectAboutY, kObjectAndOne},
    {msg::scr::RotateObjectWithLightAboutY, &OnRotateObjectWithLightAboutY, kObjectAndOne},
    {msg::scr::SetVelocityOnBody, &OnSetVelocityOnBody, kObjectAndThree},
    {msg::scr::SetVelocityXZOnBody, &OnSetVelocityXZOnBody, kObjectAndTwo},
    {msg::scr::SetRelativeVelocityOnBody, &OnSetRelativeVelocityOnBody, kObjectAndThree},
    {msg::scr::SetObjectColor, &OnSetObjectColor, kObjectAndThree},
    {msg::scr::SetBodySpeed, &OnSetBodySpeed, kObjectAndOne},
    {msg::TogglePauseMsg, &OnTogglePause, kNoArguments},
    {msg::ExitToMainMenuMSG, &OnExitToMainMenu, kNoArguments},
    {msg::scr::CreateObject, &OnCreateObject, Expects({Arg::String, Arg::String})},
    {msg::scr::DestroyObject, &OnDestroyObject, Expects({Arg::String})},
    {msg::msgLeftStick_Down, &OnStickDown, Expects({Arg::Number})},
    {msg::msgLeftStick_Up, &OnStickUp, Expects({Arg::Number})},
    {msg::msgRightStick_Down, &OnStickDown, Expects({Arg::Number})},
    {msg::msgRightStick_Up, &OnStickUp, Expects({Arg::Number})},
});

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

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void AIInterface::Load() {
  Database& root = Root();
  root.Add<double>(0.0, "Count");
  ScriptSlotTable::Init();
  MenuSystem::Init();
  PrintRaw("Menus\n");
  AddGameGlobals(root);
  PrintRaw("LoadAI\n");
}

void AIInterface::Start() {
  PrintRaw("StartAI\n");
  AddListenerTable<kListeners>(Messages());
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
  RemoveListenerTable<kListeners>(Messages());
  PrintRaw("ExitAI\n");
}

void AIInterface::Unload() { PrintRaw("UnloadAI\n"); }
