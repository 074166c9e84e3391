// The mouse record: window messages into pending states, the latch and the button tests.
#include "Input/Mouse.h"

#include <cstring>

namespace {

bool IsButtonNumber(int button) { return button >= 0 && button < 3; }

}  // namespace

void Mouse::OnWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: ucPendingButtons_[kMouseButtonLeft] = 1; break;
    case WM_LBUTTONUP: ucPendingButtons_[kMouseButtonLeft] = 0; break;
    case WM_RBUTTONDOWN: ucPendingButtons_[kMouseButtonRight] = 1; break;
    case WM_RBUTTONUP: ucPendingButtons_[kMouseButtonRight] = 0; break;
    case WM_MBUTTONDOWN: ucPendingButtons_[kMouseButtonMiddle] = 1; break;
    case WM_MBUTTONUP: ucPendingButtons_[kMouseButtonMiddle] = 0; break;
    case WM_MOUSEWHEEL: {
      const int distance = GET_WHEEL_DELTA_WPARAM(wParam);
      if (distance > 0) ePendingWheel_ = MOUSE_WHEEL_UP;
      if (distance < 0) ePendingWheel_ = MOUSE_WHEEL_DOWN;
      break;
    }
    default: break;  // moves and double clicks change no button
  }
  // The window layer gives client coordinates for every mouse message, the wheel included, so
  // a wheel notch where the pointer rests reads as no movement.
  ptPrevious_ = ptPosition_;
  const MousePoint next{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ptDelta_ = MousePoint{ptPrevious_.x - next.x, ptPrevious_.y - next.y};
  ptPosition_ = next;
}

void Mouse::Latch() {
  std::memcpy(ucPreviousButtons_, ucButtons_, kButtons);
  std::memcpy(ucButtons_, ucPendingButtons_, kButtons);
  eWheel_ = ePendingWheel_;
  ePendingWheel_ = MOUSE_WHEEL_NONE;
}

bool Mouse::IsButtonDown(int button) const { return IsButtonNumber(button) && ucButtons_[button] == 1; }

bool Mouse::IsButtonUp(int button) const { return IsButtonNumber(button) && ucButtons_[button] == 0; }

bool Mouse::IsButtonTriggered(int button) const {
  return IsButtonNumber(button) && ucButtons_[button] == 1 && ucPreviousButtons_[button] == 0;
}
