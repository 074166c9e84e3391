// Test support: fake key and pad sources that the input records read instead of the platform.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "Input/DeviceSources.h"
#include "Support/Pools.h"

namespace input_test {

struct VibrationCall {
  std::uint32_t index;
  std::uint16_t left;
  std::uint16_t right;
};

// What the fakes hand out and what they were given.
struct FakeDeviceState {
  std::array<std::uint8_t, 256> keys{};
  std::array<bool, 4> connected{};
  std::array<XINPUT_STATE, 4> pads{};
  std::vector<VibrationCall> vibrations;
  unsigned padReads = 0;
};

inline FakeDeviceState& Fake() {
  static FakeDeviceState state;
  return state;
}

inline bool FakeKeyboardState(std::uint8_t* state) {
  std::memcpy(state, Fake().keys.data(), 256);
  return true;
}

inline std::uint32_t FakePadState(std::uint32_t index, XINPUT_STATE* state) {
  ++Fake().padReads;
  if (index >= 4) return ERROR_BAD_ARGUMENTS;
  if (!Fake().connected[index]) {
    // A failed read may leave anything behind; the record must not take it as a reading.
    state->Gamepad.wButtons = 0xFFFF;
    state->Gamepad.bLeftTrigger = 255;
    state->Gamepad.sThumbLX = 32767;
    ++state->dwPacketNumber;
    return ERROR_DEVICE_NOT_CONNECTED;
  }
  *state = Fake().pads[index];
  return ERROR_SUCCESS;
}

inline std::uint32_t FakePadVibration(std::uint32_t index, XINPUT_VIBRATION* vibration) {
  Fake().vibrations.push_back({index, vibration->wLeftMotorSpeed, vibration->wRightMotorSpeed});
  return index < 4 && Fake().connected[index] ? ERROR_SUCCESS : ERROR_DEVICE_NOT_CONNECTED;
}

// Sets a connected pad's controls; the packet number moves when they differ, as the pad layer does.
inline void SetPad(std::uint32_t index, const XINPUT_GAMEPAD& pad) {
  Fake().connected[index] = true;
  XINPUT_STATE& state = Fake().pads[index];
  if (state.Gamepad != pad) {
    state.Gamepad = pad;
    ++state.dwPacketNumber;
  }
}

inline void SetKey(std::uint8_t key, bool down) { Fake().keys[key] = down ? 0x80 : 0x00; }

// Pools for the test and the fakes installed as the records' sources.
class FakeDevicesTest : public PoolTest {
 protected:
  FakeDevicesTest() {
    Fake() = FakeDeviceState{};
    DeviceSources fakes;
    fakes.getKeyboardState = &FakeKeyboardState;
    fakes.getPadState = &FakePadState;
    fakes.setPadVibration = &FakePadVibration;
    SetDeviceSources(fakes);
  }
  ~FakeDevicesTest() override { SetDeviceSources(PlatformDeviceSources()); }
};

}  // namespace input_test
