// One game pad: its current and previous readings, sticks with dead zones, triggers and vibration.
#pragma once

#include <cstdint>

#include "Platform/Pads/Pads.h"

// A plain value: copying it copies the whole state. Sticks read about -1 to 1 (y up positive)
// and 0 inside their dead zone; a trigger state is 1 only at full travel.
class XboxPad {
 public:
  XboxPad() = default;

  // Keeps the current reading as the previous one and reads the pad again. A pad that is not
  // connected reads as released: its controls go to rest, so the frame it leaves shows the
  // release and it stays idle after.
  void Poll();

  // Stick values and live flags from the current reading (called by Poll).
  void UpdateSticks();

  // Decides whether the pad has something to report this frame: a new packet number (or the pad
  // arrived or left), or one of the 13 buttons other than BACK held, a live stick or a trigger
  // at full travel.
  void UpdateActive();

  // Held at this poll and the one before.
  bool IsButtonDown(std::uint16_t mask) const;
  // Down at this poll and up at the one before.
  bool IsButtonTriggered(std::uint16_t mask) const;

  float GetRightStickX() const { return fRightX_; }
  float GetRightStickY() const { return fRightY_; }
  float GetLeftStickX() const { return fLeftX_; }
  float GetLeftStickY() const { return fLeftY_; }

  // The trigger state, 0.0 or 1.0 (1.0 only at full travel).
  double GetLeftTrigger() const { return ucLeftTrigger_; }
  double GetRightTrigger() const { return ucRightTrigger_; }

  bool IsLeftStickLive() const { return bLeftStickLive_; }
  bool IsRightStickLive() const { return bRightStickLive_; }

  // The trigger reached full travel at this poll.
  bool IsLeftTriggerTriggered() const;
  bool IsRightTriggerTriggered() const;

  // Sets the motors: left the low-frequency one, right the high-frequency one, each 0 to 1
  // (values outside are clamped, NaN counts as 0) scaled to 0..65535.
  void SetVibration(float left, float right);

  // The pad slot read and vibrated; 0xFFFFFFFF until the hub sets it.
  void SetIndex(std::uint32_t index) { uIndex_ = index; }
  std::uint32_t GetIndex() const { return uIndex_; }

  bool IsConnected() const { return bConnected_; }
  bool IsActive() const { return bActive_; }

 private:
  void UpdateTriggers();

  float fRightX_ = 0.0f, fRightY_ = 0.0f, fLeftX_ = 0.0f, fLeftY_ = 0.0f;
  float fPreviousRightX_ = 0.0f, fPreviousRightY_ = 0.0f, fPreviousLeftX_ = 0.0f, fPreviousLeftY_ = 0.0f;
  bool bRightStickLive_ = false;
  bool bLeftStickLive_ = false;
  std::uint8_t ucRightTrigger_ = 0;
  std::uint8_t ucPreviousRightTrigger_ = 0;
  std::uint8_t ucLeftTrigger_ = 0;
  std::uint8_t ucPreviousLeftTrigger_ = 0;
  XINPUT_STATE xsCurrent_;
  XINPUT_STATE xsPrevious_;
  std::uint32_t uIndex_ = 0xFFFFFFFFu;
  bool bConnected_ = false;
  bool bActive_ = false;
  bool bConnectionChanged_ = false;  // connected at this poll and not at the one before, or the reverse
};
