// Platform-internal: motor speeds on SDL game controllers, renewed before SDL's duration cap.
#pragma once

#include "Platform/Pads/SDL2/PadSlots.h"

// SDL ends any rumble after at most this long, whatever duration is asked for.
constexpr Uint32 kPadRumbleDurationMs = 0xFFFF;
// Running motors are asked again after this long, well inside the cap, so that vibration holds
// until it is changed even across a long stall between frames.
constexpr std::uint64_t kPadRumbleRenewMs = 30000;

// The clock the renewal runs on (milliseconds) and the call that reaches the controller; tests
// replace them to step time and to watch the calls. Null restores SDL's. Each returns the previous one.
using PadClockFunction = std::uint64_t (*)();
using PadRumbleFunction = int (*)(SDL_GameController* controller, Uint16 low, Uint16 high, Uint32 durationMs);
PadClockFunction SetPadClock(PadClockFunction clock);
PadRumbleFunction SetPadRumbleFunction(PadRumbleFunction rumble);

// Sets the slot's motors (low-frequency left, high-frequency right); zero speeds stop them.
void SetPadSlotRumble(PadSlot& slot, const XINPUT_VIBRATION& vibration);

// Asks again for running motors once kPadRumbleRenewMs have passed since the last request.
void RenewPadSlotRumble(PadSlot& slot);
