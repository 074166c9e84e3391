// Where the input records read keys and pads from, and where pad vibration goes.
#pragma once

#include <cstdint>

#include "Platform/Pads/Pads.h"

// The three platform calls the records make. Tests install fakes to drive the records exactly.
struct DeviceSources {
  // Fills the 256-byte virtual-key array (bit 7 set while a key is down); false when it cannot.
  bool (*getKeyboardState)(std::uint8_t* state) = nullptr;
  // Reads one pad; ERROR_SUCCESS or an error code (the state is then not to be trusted).
  std::uint32_t (*getPadState)(std::uint32_t index, XINPUT_STATE* state) = nullptr;
  // Sets one pad's motor speeds; the result says whether a pad took them.
  std::uint32_t (*setPadVibration)(std::uint32_t index, XINPUT_VIBRATION* vibration) = nullptr;
};

// The window layer's key state and the pad layer.
DeviceSources PlatformDeviceSources();

// The sources in use (the platform's until replaced).
const DeviceSources& GetDeviceSources();

// Replaces the sources; a null member keeps the platform's call. Returns the previous set.
DeviceSources SetDeviceSources(const DeviceSources& sources);
