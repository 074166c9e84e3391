// The input system's phases and its window and vibration listeners.
#include "Input/InputLibraryInterface.h"

#include <cstdio>

#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Input/InputDevices.h"

void InputInterface::Synchronize(void** args, int icount) {
  SynchronizeCoreServices(args, icount, SYNC_MESSAGE_HANDLER | SYNC_RESOURCE_MANAGER);
}

void InputInterface::Load() { std::printf("LoadInput\n"); }

void InputInterface::Start() {
  GetInputDevices().Start();
  std::printf("StartInput\n");
  Messages().AddListener("WindowDeactivated", &InputInterface::OnWindowDeactivated);
  Messages().AddListener("WindowActivated", &InputInterface::OnWindowActivated);
}

void InputInterface::Update(float) {
  InputDevices& devices = GetInputDevices();
  if (devices.windowActive) devices.Update();
}

void InputInterface::Exit() {
  GetInputDevices().Exit();
  Messages().RemoveListener("WindowDeactivated", &InputInterface::OnWindowDeactivated);
  Messages().RemoveListener("WindowActivated", &InputInterface::OnWindowActivated);
  std::printf("ExitInput\n");
}

void InputInterface::Unload() { std::printf("UnloadInput\n"); }

void InputInterface::OnWindowActivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  GetInputDevices().windowActive = true;
}

void InputInterface::OnWindowDeactivated(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  GetInputDevices().windowActive = false;
}

void InputInterface::OnSetControllerVibration(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**,
                                              unsigned) {
  // Scripts can send this name with any numbers and strings: only (int, double, double) is taken.
  if (argCount != 3 || args[0]->GetType() != ARG_INT || args[1]->GetType() != ARG_DOUBLE ||
      args[2]->GetType() != ARG_DOUBLE) {
    std::printf("msgSetControllerVibration: expected (int pad, double left, double right); ignored\n");
    return;
  }
  const int pad = *static_cast<int*>(args[0]->GetValue());
  if (pad < 0 || pad >= static_cast<int>(XboxControllerHub::PAD_COUNT)) {
    std::printf("msgSetControllerVibration: pad %d is not 0 to 3; ignored\n", pad);
    return;
  }
  const double left = *static_cast<double*>(args[1]->GetValue());
  const double right = *static_cast<double*>(args[2]->GetValue());
  GetInputDevices().pads.SetVibration(static_cast<std::uint32_t>(pad), static_cast<float>(left),
                                      static_cast<float>(right));
}
