// Four game-pad slots read and vibrated the XInput way, numbered and shaped as XInput numbers them.
#pragma once

#include <cstdint>

// Number of pad slots (user indices 0 to 3).
constexpr std::uint32_t XUSER_MAX_COUNT = 4;

// Results of the pad calls.
constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_BAD_ARGUMENTS = 160;
constexpr std::uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// Button bits of XINPUT_GAMEPAD::wButtons.
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr std::uint16_t XINPUT_GAMEPAD_START = 0x0010;
constexpr std::uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr std::uint16_t XINPUT_GAMEPAD_A = 0x1000;
constexpr std::uint16_t XINPUT_GAMEPAD_B = 0x2000;
constexpr std::uint16_t XINPUT_GAMEPAD_X = 0x4000;
constexpr std::uint16_t XINPUT_GAMEPAD_Y = 0x8000;

// Stick dead zones callers apply to the raw axes (the layer reports axes unfiltered).
constexpr std::int16_t XINPUT_GAMEPAD_LEFT_THUMB_DEADZONE = 7849;
constexpr std::int16_t XINPUT_GAMEPAD_RIGHT_THUMB_DEADZONE = 8689;

// One pad's controls: buttons, triggers 0 (released) to 255 (only at full travel), sticks
// -32768 to 32767 with x positive right and y positive up.
struct XINPUT_GAMEPAD {
  std::uint16_t wButtons = 0;
  std::uint8_t bLeftTrigger = 0;
  std::uint8_t bRightTrigger = 0;
  std::int16_t sThumbLX = 0;
  std::int16_t sThumbLY = 0;
  std::int16_t sThumbRX = 0;
  std::int16_t sThumbRY = 0;

  bool operator==(const XINPUT_GAMEPAD&) const = default;
};

// A pad reading: the packet number moves whenever any field of Gamepad changed since the
// slot's previous reading (and when a device takes the slot).
struct XINPUT_STATE {
  std::uint32_t dwPacketNumber = 0;
  XINPUT_GAMEPAD Gamepad;
};

// Motor speeds, 0 (off) to 65535: left the low-frequency motor, right the high-frequency one.
struct XINPUT_VIBRATION {
  std::uint16_t wLeftMotorSpeed = 0;
  std::uint16_t wRightMotorSpeed = 0;
};

// Reads pad `userIndex` into `state`. Each call first takes in what the devices reported:
// new game controllers take the lowest free slot, removed ones free theirs. Returns
// ERROR_SUCCESS, ERROR_DEVICE_NOT_CONNECTED for an empty slot (state untouched), or
// ERROR_BAD_ARGUMENTS for an index above 3 or a null state. Starts the pad system on first use.
std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state);

// Sets both motor speeds of pad `userIndex`; the speeds hold until the next call for that slot
// (or until the pad is removed). Both zero stops the motors. Returns ERROR_SUCCESS,
// ERROR_DEVICE_NOT_CONNECTED for an empty slot, or ERROR_BAD_ARGUMENTS for an index above 3 or
// a null vibration. A pad without motors accepts the call and does nothing.
std::uint32_t XInputSetState(std::uint32_t userIndex, XINPUT_VIBRATION* vibration);

// Starts the pad system (idempotent). Works with or without a window: pads are read even while
// no window of the process has the focus. Returns false, with a printed line, when the system's
// game-controller support cannot start; the calls above then report every slot empty.
bool StartPads();

// Stops every motor, closes the pads and releases the pad system; the next call starts it again.
void StopPads();
