// The four game pads: polled together, queried and vibrated by pad number.
#include "Input/XboxControllerHub.h"

// Gives each pad its slot number; until this runs a pad's index is 0xFFFFFFFF, which Poll and
// SetVibration would pass to the device layer.
XboxControllerHub::XboxControllerHub() {
  for (std::uint32_t pad = 0; pad < kPadCount; ++pad) pads_[pad].SetIndex(pad);
}

// Poll must come before UpdateActive: the active test compares the packet numbers, connection
// change, sticks and triggers that Poll just wrote.
void XboxControllerHub::Update() {
  for (XboxPad& pad : pads_) {
    pad.Poll();
    pad.UpdateActive();
  }
}

// Reads only the flags the latest Update set; before any Update every flag is false.
bool XboxControllerHub::IsAnyPadActive() const {
  for (const XboxPad& pad : pads_) {
    if (pad.IsActive()) return true;
  }
  return false;
}

// A pad number of 4 or more reaches no pad, so no motor request is sent.
void XboxControllerHub::SetVibration(std::uint32_t pad, float left, float right) {
  if (pad < kPadCount) pads_[pad].SetVibration(left, right);
}

// Find runs twice per getter; an out-of-range pad such as 7 gets 0.0 without touching any pad.
float XboxControllerHub::GetLeftStickX(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetLeftStickX() : 0.0f;
}
float XboxControllerHub::GetLeftStickY(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetLeftStickY() : 0.0f;
}
float XboxControllerHub::GetRightStickX(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetRightStickX() : 0.0f;
}
float XboxControllerHub::GetRightStickY(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetRightStickY() : 0.0f;
}
double XboxControllerHub::GetLeftTrigger(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetLeftTrigger() : 0.0;
}
double XboxControllerHub::GetRightTrigger(std::uint32_t pad) const {
  return Find(pad) ? Find(pad)->GetRightTrigger() : 0.0;
}

// With a mask of several bits, any bit set at this poll and any bit set at the one before count,
// not necessarily the same bit.
bool XboxControllerHub::IsButtonDown(std::uint32_t pad, std::uint16_t mask) const {
  return Find(pad) && Find(pad)->IsButtonDown(mask);
}
bool XboxControllerHub::IsButtonTriggered(std::uint32_t pad, std::uint16_t mask) const {
  return Find(pad) && Find(pad)->IsButtonTriggered(mask);
}
bool XboxControllerHub::IsLeftTriggerTriggered(std::uint32_t pad) const {
  return Find(pad) && Find(pad)->IsLeftTriggerTriggered();
}
bool XboxControllerHub::IsRightTriggerTriggered(std::uint32_t pad) const {
  return Find(pad) && Find(pad)->IsRightTriggerTriggered();
}
// A pad that left at the latest poll reads as active but not connected for that frame.
bool XboxControllerHub::IsPadActive(std::uint32_t pad) const { return Find(pad) && Find(pad)->IsActive(); }
bool XboxControllerHub::IsPadConnected(std::uint32_t pad) const { return Find(pad) && Find(pad)->IsConnected(); }
