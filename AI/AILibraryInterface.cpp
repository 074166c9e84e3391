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
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptLifecycle.h"
#include "AI/Script/ScriptMessages.h"
#include "AI/Script/ScriptSlotTable.h"
#include "AI/Script/ScriptStates.h"
#include "AI/ScriptEventMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/ListenerTable.h"
#include "Core/Print.h"
#include "Input/InputMessages.h"

namespace {

// clang-format off
// In registration order: where a message has several listeners they run in this order, and
// all of them before those the later systems register in their own Start.
constexpr auto kListeners = MakeListenerTable("Scripting", {
    {msg::ResourceReloaded, &OnResourceReloaded},
    {msg::Mouse, &OnMouse},
    {msg::scr::SetControllerVibration, &OnSetControllerVibration},
    {msg::msgObjectCreated, &OnObjectCreated},
    {msg::msgLevelObjectCreated, &OnObjectCreated},
    {msg::msgObjectDestroyed, &OnObjectDestroyed},
    {msg::LevelInitializeComplete, &OnLevelInitializeComplete},
    {msg::ConsolePrint, &OnConsolePrint},
    {msg::UnloadAllLevels, &OnUnloadAllLevels},
    {msg::LevelSwitched, &OnLevelSwitched},
    {msg::Keyboard, &OnKeyboard},
    {msg::XboxController, &OnXboxController},
    {msg::UnloadLevel, &OnUnloadLevel},
    {msg::scr::AddRelativeForceToObject, &OnAddRelativeForceToObject},
    {msg::scr::AddForceToObject, &OnAddForceToObject},
    {msg::scr::RotateObjectAboutY, &OnRotateObjectAboutY},
    {msg::scr::RotateObjectWithLightAboutY, &OnRotateObjectWithLightAboutY},
    {msg::scr::SetVelocityOnBody, &OnSetVelocityOnBody},
    {msg::scr::SetVelocityXZOnBody, &OnSetVelocityXZOnBody},
    {msg::scr::SetRelativeVelocityOnBody, &OnSetRelativeVelocityOnBody},
    {msg::scr::SetObjectColor, &OnSetObjectColor},
    {msg::scr::SetBodySpeed, &OnSetBodySpeed},
    {msg::TogglePauseMsg, &OnTogglePause},
    {msg::ExitToMainMenuMSG, &OnExitToMainMenu},
    {msg::scr::CreateObject, &OnCreateObject},
    {msg::scr::DestroyObject, &OnDestroyObject},
    {msg::msgLeftStick_Down, &OnStickDown},
    {msg::msgLeftStick_Up, &OnStickUp},
    {msg::msgRightStick_Down, &OnStickDown},
    {msg::msgRightStick_Up, &OnStickUp},
});
// clang-format on

void UpdateCurrentLevelScripts() {
  DataHandle<Database> level = levels::FindCurrentLevel();
  if (level.pData_ == nullptr) return;
  CallListedScripts(level.pData_->GetName(), "Update");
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
    const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
    if (globals.IsValid()) WriteClockValues(*globals.pData_);
  }
  const DataHandle<double> count = levels::FindRootNumber(KEY_Count);
  if (count.IsValid()) *count += 1.0;
  UpdateCurrentLevelScripts();
  EndImmediateSendFrame();
}

void AIInterface::Exit() {
  RemoveListenerTable<kListeners>(Messages());
  // The listeners go before "UnloadAllLevels" is sent at shut-down, so that message runs no
  // script's "End" and closes nothing: the states still open are closed here, without "End".
  CloseAllScriptStates();
  PrintRaw("ExitAI\n");
}

void AIInterface::Unload() { PrintRaw("UnloadAI\n"); }
