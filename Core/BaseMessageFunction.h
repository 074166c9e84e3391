// A callable bound to an object and one of its member functions, for window messages.
#pragma once

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// The main window hands mouse window messages to the one stored in root "MouseInputFunction"
// (stored as a BaseMessageFunction*).
class BaseMessageFunction {
 public:
  virtual ~BaseMessageFunction() = default;
  // Calls the bound member function with the four values; the result is ignored.
  virtual void Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // True when a member function is bound.
  virtual bool IsBound() const = 0;
};
