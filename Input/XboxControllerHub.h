// The four game pads of the system, one per pad slot 0 to 3.
#pragma once

#include <cstdint>

#include "Input/XboxPad.h"

// A plain value: copies travel in the "XboxController" message. Every operation takes a pad
// number; a number outside 0 to 3 is no pad: queries answer 0 or false, SetVibration does nothing.
class XboxControllerHub {
 public:
  static constexpr std::uint32_t kPadCount = 4;

  // Four pads reading slots 0, 1, 2 and 3.
  XboxControllerHub();

  // Polls pads 0 to 3 in order and decides each one's active flag.
  void Update();

  // True when any pad has something to report this frame.
  bool IsAnyPadActive() const;

  void SetVibration(std::uint32_t pad, float left, float right);

  float GetLeftStickX(std::uint32_t pad) const;
  float GetLeftStickY(std::uint32_t pad) const;
  float GetRightStickX(std::uint32_t pad) const;
  float GetRightStickY(std::uint32_t pad) const;
  double GetLeftTrigger(std::uint32_t pad) const;
  double GetRightTrigger(std::uint32_t pad) const;
  bool IsButtonDown(std::uint32_t pad, std::uint16_t mask) const;
  bool IsButtonTriggered(std::uint32_t pad, std::uint16_t mask) const;
  bool IsLeftTriggerTriggered(std::uint32_t pad) const;
  bool IsRightTriggerTriggered(std::uint32_t pad) const;
  bool IsPadActive(std::uint32_t pad) const;
  bool IsPadConnected(std::uint32_t pad) const;

 private:
  // The pad, or null for a number outside 0 to 3.
  const XboxPad* Find(std::uint32_t pad) const { return pad < kPadCount ? &pads_[pad] : nullptr; }

  XboxPad pads_[kPadCount];
};
