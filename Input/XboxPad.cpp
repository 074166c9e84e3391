// One game pad: polling, dead zones, trigger states, button tests and vibration.
#include "Input/XboxPad.h"

#include <cmath>

#include "Input/DeviceSources.h"

namespace {

// Squared XInput dead zones, compared in single precision against the raw axes.
constexpr float kRightDeadZoneSquared = 75498720.0f;  // 8689 squared
constexpr float kLeftDeadZoneSquared = 61606800.0f;   // 7849 squared
// 1/32767: the raw axis is scaled, not the distance beyond the dead zone, and not clamped.
constexpr float kAxisScale = 3.0518509e-5f;

// clang-format off
// The buttons that keep a pad active while held, in the order they are tried (no BACK).
constexpr std::uint16_t kActiveButtons[] = {
    XINPUT_GAMEPAD_START,          XINPUT_GAMEPAD_A,           XINPUT_GAMEPAD_B,
    XINPUT_GAMEPAD_X,              XINPUT_GAMEPAD_Y,           XINPUT_GAMEPAD_DPAD_UP,
    XINPUT_GAMEPAD_DPAD_DOWN,      XINPUT_GAMEPAD_DPAD_RIGHT,  XINPUT_GAMEPAD_DPAD_LEFT,
    XINPUT_GAMEPAD_RIGHT_SHOULDER, XINPUT_GAMEPAD_RIGHT_THUMB, XINPUT_GAMEPAD_LEFT_SHOULDER,
    XINPUT_GAMEPAD_LEFT_THUMB,
};
// clang-format on

// One stick: scaled axes when outside the dead zone, else zeros; returns whether it is live.
bool ReadStick(std::int16_t rawX, std::int16_t rawY, float deadZoneSquared, float& x, float& y) {
  const float fx = static_cast<float>(rawX);
  const float fy = static_cast<float>(rawY);
  if (fx * fx + fy * fy > deadZoneSquared) {
    x = fx * kAxisScale;
    y = fy * kAxisScale;
    return true;
  }
  x = 0.0f;
  y = 0.0f;
  return false;
}

// A speed asked for as 0 to 1 in the 16-bit motor range.
std::uint16_t MotorSpeed(float speed) {
  if (std::isnan(speed) || speed < 0.0f) speed = 0.0f;
  if (speed > 1.0f) speed = 1.0f;
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(speed * 65535.0) & 0xFFFFu);
}

}  // namespace

void XboxPad::Poll() {
  xsPrevious_ = xsCurrent_;
  const bool wasConnected = bConnected_;
  bConnected_ = GetDeviceSources().getPadState(uIndex_, &xsCurrent_) == ERROR_SUCCESS;
  if (!bConnected_) {
    // Whatever the failed read left there is not a reading. A pad that goes away lets go of
    // everything it held, so it cannot read as held forever.
    xsCurrent_.dwPacketNumber = xsPrevious_.dwPacketNumber;
    xsCurrent_.Gamepad = XINPUT_GAMEPAD{};
  }
  // Arriving and leaving are news even when the packet numbers happen to match.
  bConnectionChanged_ = bConnected_ != wasConnected;
  UpdateSticks();
  UpdateTriggers();
}

void XboxPad::UpdateSticks() {
  fPreviousRightX_ = fRightX_;
  fPreviousRightY_ = fRightY_;
  fPreviousLeftX_ = fLeftX_;
  fPreviousLeftY_ = fLeftY_;
  const XINPUT_GAMEPAD& pad = xsCurrent_.Gamepad;
  bRightStickLive_ = ReadStick(pad.sThumbRX, pad.sThumbRY, kRightDeadZoneSquared, fRightX_, fRightY_);
  bLeftStickLive_ = ReadStick(pad.sThumbLX, pad.sThumbLY, kLeftDeadZoneSquared, fLeftX_, fLeftY_);
}

void XboxPad::UpdateTriggers() {
  ucPreviousLeftTrigger_ = ucLeftTrigger_;
  ucPreviousRightTrigger_ = ucRightTrigger_;
  ucLeftTrigger_ = static_cast<std::uint8_t>(xsCurrent_.Gamepad.bLeftTrigger / 255);
  ucRightTrigger_ = static_cast<std::uint8_t>(xsCurrent_.Gamepad.bRightTrigger / 255);
}

void XboxPad::UpdateActive() {
  if (xsCurrent_.dwPacketNumber != xsPrevious_.dwPacketNumber || bConnectionChanged_) {
    bActive_ = true;
    return;
  }
  bActive_ = false;
  for (std::uint16_t mask : kActiveButtons) {
    if (IsButtonDown(mask)) bActive_ = true;
  }
  if (bLeftStickLive_ || bRightStickLive_ || ucLeftTrigger_ > 0 || ucRightTrigger_ > 0) bActive_ = true;
}

bool XboxPad::IsButtonDown(std::uint16_t mask) const {
  return (xsCurrent_.Gamepad.wButtons & mask) != 0 && (xsPrevious_.Gamepad.wButtons & mask) != 0;
}

bool XboxPad::IsButtonTriggered(std::uint16_t mask) const {
  return (xsCurrent_.Gamepad.wButtons & mask) != 0 && (xsPrevious_.Gamepad.wButtons & mask) == 0;
}

bool XboxPad::IsLeftTriggerTriggered() const {
  return static_cast<float>(ucPreviousLeftTrigger_) < 1e-7f && static_cast<float>(ucLeftTrigger_) > 1e-7f;
}

bool XboxPad::IsRightTriggerTriggered() const {
  return static_cast<float>(ucPreviousRightTrigger_) < 1e-7f && static_cast<float>(ucRightTrigger_) > 1e-7f;
}

void XboxPad::SetVibration(float left, float right) {
  XINPUT_VIBRATION vibration;
  vibration.wLeftMotorSpeed = MotorSpeed(left);
  vibration.wRightMotorSpeed = MotorSpeed(right);
  GetDeviceSources().setPadVibration(uIndex_, &vibration);
}
