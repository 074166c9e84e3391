// The input system's phases and its window and vibration listeners.
#include "Input/InputLibraryInterface.h"

#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/ListenerTable.h"
#include "Core/Print.h"
#include "Input/InputDevices.h"
#include "Input/InputMessages.h"

namespace {

// clang-format off
// Registered after the devices' own table, and removed after it.
constexpr auto kWindowListeners = MakeListenerTable("Input", {
    {msg::WindowDeactivated, &InputInterface::OnWindowDeactivated},
    {msg::WindowActivated, &InputInterface::OnWindowActivated},
});
// clang-format on

}  // namespace

void InputInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER);
}

// The phase lines are fixed texts that runs are read by: printed raw, without an area.
void InputInterface::Load() { PrintRaw("LoadInput\n"); }

void InputInterface::Start() {
  GetInputDevices().Start();
  PrintRaw("StartInput\n");
  AddListenerTable<kWindowListeners>(Messages());
}

void InputInterface::Update(float) {
  InputDevices& devices = GetInputDevices();
  if (devices.windowActive) devices.Update();
}

void InputInterface::Exit() {
  GetInputDevices().Exit();
  RemoveListenerTable<kWindowListeners>(Messages());
  PrintRaw("ExitInput\n");
}

void InputInterface::Unload() { PrintRaw("UnloadInput\n"); }

void InputInterface::OnWindowActivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  GetInputDevices().windowActive = true;
}

void InputInterface::OnWindowDeactivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  GetInputDevices().windowActive = false;
}

void InputInterface::OnSetControllerVibration(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const int pad = IntArgument(args, 0);
  if (pad < 0 || pad >= static_cast<int>(XboxControllerHub::kPadCount)) {
    Print(PrintArea::Input, "\"%s\" ignored: pad %d is not 0 to 3\n", msg::msgSetControllerVibration.name, pad);
    return;
  }
  GetInputDevices().pads.SetVibration(static_cast<std::uint32_t>(pad), static_cast<float>(NumberArgument(args, 1)),
                                      static_cast<float>(NumberArgument(args, 2)));
}
