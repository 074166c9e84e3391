// The mouse record: buttons and wheel latched once a frame from the window's mouse messages.
#pragma once

#include <cstdint>

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// The wheel code of one frame.
enum MouseWheel : std::int32_t {
  MOUSE_WHEEL_NONE = 0,
  MOUSE_WHEEL_UP = 1,  // turned away from the user
  MOUSE_WHEEL_DOWN = 2,
};

// A client-area point or a difference of two.
struct MousePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Button numbers of the button queries.
constexpr int kMouseButtonLeft = 0;
constexpr int kMouseButtonMiddle = 1;
constexpr int kMouseButtonRight = 2;

// A plain value: copying it copies the whole state. Between frames the window messages write the
// pending button and wheel states, the position and the delta; Latch makes the pending states
// the frame's states. A button counts as down from the first frame it is latched down.
class Mouse {
 public:
  // Clears every button and wheel state (position and delta stay) and publishes the receiver of
  // this mouse's window messages as root "InputFunction", with root "MouseInputFunction" pointing
  // at it. Rebinding replaces both without leaving the pointer behind its value.
  void BindWindowFunction();

  // Takes one mouse window message (0x0200 to 0x020A): button downs and ups and the wheel
  // direction into the pending states; for every message, the position from lParam (client
  // coordinates, signed 16-bit halves) and the delta previous position minus new position.
  void OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Once a frame: the pending buttons become the frame's (the frame's become the previous ones)
  // and the pending wheel code becomes the frame's and is cleared.
  void Latch();

  // The position of the latest window message.
  const MousePoint* GetPosition() const { return &ptPosition_; }
  // Previous position minus new position, from the latest window message (not summed, not cleared).
  const MousePoint* GetDeltaPosition() const { return &ptDelta_; }
  // The frame's MouseWheel code.
  const MouseWheel* GetWheel() const { return &eWheel_; }

  // Button tests on the frame's state, 0 left, 1 middle, 2 right. Other numbers are no button:
  // every test answers false.
  bool IsButtonDown(int button) const;
  bool IsButtonUp(int button) const;
  // Down in this frame and up in the frame before.
  bool IsButtonTriggered(int button) const;

 private:
  static constexpr int kButtons = 3;

  MouseWheel eWheel_ = MOUSE_WHEEL_NONE;
  MouseWheel ePendingWheel_ = MOUSE_WHEEL_NONE;
  MousePoint ptPrevious_;
  MousePoint ptPosition_;
  MousePoint ptDelta_;
  std::uint8_t ucButtons_[kButtons] = {};
  std::uint8_t ucPreviousButtons_[kButtons] = {};
  std::uint8_t ucPendingButtons_[kButtons] = {};
};
