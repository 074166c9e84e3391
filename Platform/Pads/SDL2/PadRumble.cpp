// Motor speeds on SDL game controllers, renewed before SDL ends them on its own.
#include "Platform/Pads/SDL2/PadRumble.h"

namespace {

std::uint64_t SdlClock() { return SDL_GetTicks64(); }

int SdlRumble(SDL_GameController* controller, Uint16 low, Uint16 high, Uint32 durationMs) {
  return SDL_GameControllerRumble(controller, low, high, durationMs);
}

// Main thread only, like every pad call.
PadClockFunction gClock = &SdlClock;
PadRumbleFunction gRumble = &SdlRumble;

bool IsRunning(const XINPUT_VIBRATION& vibration) {
  return vibration.wLeftMotorSpeed != 0 || vibration.wRightMotorSpeed != 0;
}

void Issue(PadSlot& slot) {
  const bool running = IsRunning(slot.vibration);
  // A pad without motors refuses; the speeds are still kept, as the caller asked for them.
  gRumble(slot.controller, slot.vibration.wLeftMotorSpeed, slot.vibration.wRightMotorSpeed,
          running ? kPadRumbleDurationMs : 0);
  slot.rumbleIssuedAt = gClock();
}

}  // namespace

PadClockFunction SetPadClock(PadClockFunction clock) {
  PadClockFunction previous = gClock;
  gClock = clock != nullptr ? clock : &SdlClock;
  return previous;
}

PadRumbleFunction SetPadRumbleFunction(PadRumbleFunction rumble) {
  PadRumbleFunction previous = gRumble;
  gRumble = rumble != nullptr ? rumble : &SdlRumble;
  return previous;
}

void SetPadSlotRumble(PadSlot& slot, const XINPUT_VIBRATION& vibration) {
  slot.vibration = vibration;
  Issue(slot);
}

void RenewPadSlotRumble(PadSlot& slot) {
  if (!IsRunning(slot.vibration)) return;
  if (gClock() - slot.rumbleIssuedAt < kPadRumbleRenewMs) return;
  Issue(slot);
}
