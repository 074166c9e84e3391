// The input devices of the process: keyboard, mouse, four pads and whether they are read.
#pragma once

#include "Input/Keyboard.h"
#include "Input/Mouse.h"
#include "Input/XboxControllerHub.h"

// The one set of devices, with static storage; the input system drives it, other systems see
// only the copies carried by "Keyboard", "Mouse" and "XboxController".
struct InputDevices {
  Keyboard keyboard;
  Mouse mouse;
  XboxControllerHub pads;
  bool windowActive = false;  // devices are read only while set; false until Start

  // Marks the window active, binds the mouse to the window procedure through the root database
  // and listens to "msgSetControllerVibration".
  void Start();

  // Once a frame, at its end: unless the current level is exactly "LoadingScreen", polls the
  // keyboard, latches the mouse, polls the pads and posts "Keyboard" (a key changed or is held),
  // "Mouse" (always) and "XboxController" (a pad is active), each with a copy of its record.
  void Update();

  // Stops listening to "msgSetControllerVibration" and releases the pads; the records and the
  // root entries stay, so late mouse messages still reach the mouse.
  void Exit();
};

// The process's devices.
InputDevices& GetInputDevices();
