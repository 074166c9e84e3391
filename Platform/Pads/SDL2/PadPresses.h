// Platform-internal: button presses kept for the next reading of their pad, from SDL's events.
#pragma once

// Starts noting every game-controller button press into the `pressed` bits of the slot that holds
// its pad, so that a press let go again before the slot is read still shows in that reading.
// SDL makes controller button events only from joystick events, so those are turned on too; the
// updates of the main thread (the pads' own and the window pump's) raise them there.
void StartPadPressWatch();

// Stops noting presses (before the pad system is released).
void StopPadPressWatch();

// Drops the joystick and controller events the watch made SDL queue: nothing else reads them,
// and with no window pump they would pile up.
void DropQueuedPadEvents();
