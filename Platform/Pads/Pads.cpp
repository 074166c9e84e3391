// The XInput-shaped pad calls over the slot table.
#include "Platform/Pads/Pads.h"

#include "Platform/Pads/SDL2/PadRumble.h"
#include "Platform/Pads/SDL2/PadSlots.h"

// The argument check comes before RefreshPadSlots, so a bad index or a null state returns at once
// without starting the pad system or taking in device changes.
std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state) {
  if (userIndex >= XUSER_MAX_COUNT || state == nullptr) return ERROR_BAD_ARGUMENTS;
  RefreshPadSlots();
  PadSlot* slot = FindFilledPadSlot(userIndex);
  // Null here also covers a pad system that could not start: RefreshPadSlots then leaves every
  // slot empty.
  if (slot == nullptr) return ERROR_DEVICE_NOT_CONNECTED;
  *state = ReadPadSlot(*slot);
  return ERROR_SUCCESS;
}

std::uint32_t XInputSetState(std::uint32_t userIndex, XINPUT_VIBRATION* vibration) {
  if (userIndex >= XUSER_MAX_COUNT || vibration == nullptr) return ERROR_BAD_ARGUMENTS;
  RefreshPadSlots();
  PadSlot* slot = FindFilledPadSlot(userIndex);
  if (slot == nullptr) return ERROR_DEVICE_NOT_CONNECTED;
  // The speeds are stored in the slot, and later RefreshPadSlots calls renew them while they are
  // non-zero.
  SetPadSlotRumble(*slot, *vibration);
  return ERROR_SUCCESS;
}
