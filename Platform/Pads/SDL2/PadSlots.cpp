// The four pad slots: SDL's game-controller support started on demand, devices taken into slots.
#include "Platform/Pads/SDL2/PadSlots.h"

#include "Core/Print.h"
#include "Platform/Pads/SDL2/PadConversion.h"
#include "Platform/Pads/SDL2/PadPresses.h"
#include "Platform/Pads/SDL2/PadRumble.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Main thread only, like every pad call.
bool gStarted = false;
bool gRefused = false;  // the start failed and was reported; not retried until StopPads
std::array<PadSlot, XUSER_MAX_COUNT> gSlots;
std::vector<SDL_JoystickID> gUnopenable;      // reported once each, not retried
std::vector<SDL_JoystickID> gNotControllers;  // joysticks SDL has no controller mapping for

bool Listed(const std::vector<SDL_JoystickID>& list, SDL_JoystickID instance) {
  return std::find(list.begin(), list.end(), instance) != list.end();
}

PadSlot* LowestFreeSlot() {
  for (PadSlot& slot : gSlots) {
    if (slot.controller == nullptr) return &slot;
  }
  return nullptr;
}

void EmptySlot(PadSlot& slot) {
  // Closing a controller that is still attached stops its motors; a removed one has none left.
  SDL_GameControllerClose(slot.controller);
  slot.controller = nullptr;
  slot.instance = -1;
  slot.vibration = XINPUT_VIBRATION{};
  slot.last = XINPUT_GAMEPAD{};
  slot.pressed = 0;
}

void FreeRemovedSlots() {
  for (PadSlot& slot : gSlots) {
    if (slot.controller != nullptr && !SDL_GameControllerGetAttached(slot.controller)) EmptySlot(slot);
  }
}

void OpenNewControllers() {
  const int count = SDL_NumJoysticks();
  for (int device = 0; device < count; ++device) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
    if (instance < 0 || FindPadSlotOf(instance) != nullptr) continue;
    if (Listed(gUnopenable, instance) || Listed(gNotControllers, instance)) continue;
    PadSlot* slot = LowestFreeSlot();
    if (slot == nullptr) return;  // a fifth pad waits for a free slot
    // Asked once per device: for a joystick without a mapping in SDL's table (virtual pads, many
    // generic ones) every question adds another generated mapping, and every later look-up walks
    // them all, so asking each frame would make every frame slower and the table ever longer.
    if (!SDL_IsGameController(device)) {
      gNotControllers.push_back(instance);
      continue;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(device);
    if (controller == nullptr) {
      Print(PrintArea::Pads, "game controller %d cannot be opened: %s\n", static_cast<int>(instance), SDL_GetError());
      gUnopenable.push_back(instance);
      continue;
    }
    slot->controller = controller;
    slot->instance = instance;
    slot->last = XINPUT_GAMEPAD{};
    slot->pressed = 0;
    ++slot->packet;  // a device arriving is news even while all its controls rest
  }
}

}  // namespace

bool StartPads() {
  if (gStarted) return true;
  if (gRefused) return false;
  // The game reads its pads itself each frame; they must keep working while another window
  // (or none of ours, as in tests) has the keyboard focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Print(PrintArea::Pads, "game controllers cannot start: %s\n", SDL_GetError());
    gRefused = true;
    return false;
  }
  // The pads are read by polling; of their events only the button presses are noted, for a press
  // and release that both come between two readings (the rest would only fill the queue).
  SDL_GameControllerEventState(SDL_IGNORE);
  SDL_JoystickEventState(SDL_IGNORE);
  StartPadPressWatch();
  gStarted = true;
  return true;
}

void StopPads() {
  gRefused = false;
  if (!gStarted) return;
  for (PadSlot& slot : gSlots) {
    if (slot.controller != nullptr) EmptySlot(slot);
  }
  gUnopenable.clear();
  gNotControllers.clear();
  StopPadPressWatch();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  gStarted = false;
}

void RefreshPadSlots() {
  if (!StartPads()) return;
  // Applies what the drivers reported (virtual pads included) and notices arrivals and removals.
  SDL_GameControllerUpdate();
  DropQueuedPadEvents();
  FreeRemovedSlots();
  OpenNewControllers();
  for (PadSlot& slot : gSlots) {
    if (slot.controller != nullptr) RenewPadSlotRumble(slot);
  }
}

PadSlot* FindPadSlotOf(SDL_JoystickID instance) {
  for (PadSlot& slot : gSlots) {
    if (slot.controller != nullptr && slot.instance == instance) return &slot;
  }
  return nullptr;
}

PadSlot* FindFilledPadSlot(std::uint32_t userIndex) {
  if (userIndex >= XUSER_MAX_COUNT) return nullptr;
  PadSlot& slot = gSlots[userIndex];
  return slot.controller != nullptr ? &slot : nullptr;
}

XINPUT_STATE ReadPadSlot(PadSlot& slot) {
  SDL_GameController* controller = slot.controller;
  XINPUT_GAMEPAD pad;
  for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
    if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(button)) != 0) {
      pad.wButtons = static_cast<std::uint16_t>(pad.wButtons | ButtonBitFromController(button));
    }
  }
  pad.bLeftTrigger = TriggerByteFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  pad.bRightTrigger =
      TriggerByteFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  pad.sThumbLX = ThumbXFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX));
  pad.sThumbLY = ThumbYFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  pad.sThumbRX = ThumbXFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX));
  pad.sThumbRY = ThumbYFromController(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
  pad.wButtons = static_cast<std::uint16_t>(pad.wButtons | slot.pressed);
  slot.pressed = 0;
  if (pad != slot.last) {
    slot.last = pad;
    ++slot.packet;
  }
  return XINPUT_STATE{slot.packet, pad};
}
