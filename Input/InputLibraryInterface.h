// The input system: reads keyboard, mouse and pads at the end of each frame and posts copies.
#pragma once

#include "Core/ISystem.h"
#include "Core/MessageListener.h"

// Holds no state of its own: the devices live in InputDevices. Main thread only.
class InputInterface final : public ISystem {
 public:
  // Keeps the shared core pointers; fewer than four arguments fail the check.
  void Synchronize(void** args, int icount) override;
  void Load() override;
  // Starts the devices and listens to "WindowDeactivated" and "WindowActivated".
  void Start() override;
  // Reads the devices and posts their messages while the window is active (dt is not used).
  void Update(float dt) override;
  // Stops the devices and the window listeners.
  void Exit() override;
  void Unload() override;

  // "WindowActivated": the devices are read again from the next update.
  static Listener OnWindowActivated;
  // "WindowDeactivated": nothing is read or posted until the window is activated.
  static Listener OnWindowDeactivated;
  // "msgSetControllerVibration"(int pad 0..3, double left, double right): sets that pad's motors.
  // Registered behind the argument check; a pad outside 0..3 is ignored with one printed line.
  static Listener OnSetControllerVibration;
};
