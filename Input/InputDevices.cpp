// The input devices: start, the once-a-frame read behind the level gate, and the device messages.
#include "Input/InputDevices.h"

#include <string>

#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/ScreenLevels.h"
#include "Core/ListenerTable.h"
#include "Core/MessageHandler.h"
#include "Input/InputLibraryInterface.h"
#include "Input/InputMessages.h"
#include "Platform/Pads/Pads.h"

namespace {

InputDevices gDevices;

// clang-format off
constexpr auto kListeners = MakeListenerTable("Input", {
    {msg::msgSetControllerVibration, &InputInterface::OnSetControllerVibration},
});
// clang-format on

// True while root "CurrentLevel" is exactly "LoadingScreen"; a missing entry does not gate.
bool IsLoadingScreenCurrent() {
  const DataHandle<std::string> current = levels::CurrentLevelEntry();
  return current.IsValid() && *current == levels::kLoadingScreen;
}

}  // namespace

InputDevices& GetInputDevices() { return gDevices; }

void InputDevices::Start() {
  windowActive = true;
  mouse.BindWindowFunction();
  AddListenerTable<kListeners>(Messages());
}

void InputDevices::Update() {
  if (IsLoadingScreenCurrent()) return;
  keyboard.Poll();
  mouse.Latch();
  pads.Update();

  std::uint8_t held[255];
  const std::uint32_t heldCount = keyboard.GetHeldKeys(held);
  MessageHandler& bus = Messages();
  if (keyboard.HasChanged() || heldCount > 0) bus.PostMessage(msg::Keyboard, keyboard);
  bus.PostMessage(msg::Mouse, mouse);
  if (pads.IsAnyPadActive()) bus.PostMessage(msg::XboxController, pads);
}

void InputDevices::Exit() {
  RemoveListenerTable<kListeners>(Messages());
  StopPads();
}
