// Platform-internal: the four pad slots and the SDL game controllers that fill them.
#pragma once

#include "Platform/Pads/Pads.h"

#include <SDL.h>

// One slot: the controller in it (null when empty), its latest reading and its motors.
struct PadSlot {
  SDL_GameController* controller = nullptr;
  SDL_JoystickID instance = -1;
  XINPUT_GAMEPAD last;               // the reading the packet number was last moved for
  std::uint16_t pressed = 0;         // XInput bits of buttons pressed since the last reading
  std::uint32_t packet = 0;          // never reset, so a new device in the slot reads as a change
  XINPUT_VIBRATION vibration;        // the speeds asked for; zero when the motors are off
  std::uint64_t rumbleIssuedAt = 0;  // pad clock (ms) of the latest rumble call
};

// Takes in what the devices reported since the last call: closes the controllers that were
// removed (freeing their slots), opens new game controllers into the lowest free slots, and
// renews vibration that is due. Starts the pad system on first use; nothing when it cannot start.
void RefreshPadSlots();

// The slot of `userIndex` when it holds a controller; null for an empty slot or an index above 3.
PadSlot* FindFilledPadSlot(std::uint32_t userIndex);

// The filled slot that holds the controller of joystick `instance`, or null.
PadSlot* FindPadSlotOf(SDL_JoystickID instance);

// Reads the controller of a filled slot into XInput form, with the buttons pressed since the
// last reading down even if they are up again (then they read up next time), and moves the
// packet number when any field differs from the slot's previous reading.
XINPUT_STATE ReadPadSlot(PadSlot& slot);
