// A window-message receiver bound to one member function of one object.
#pragma once

#include "Core/BaseMessageFunction.h"
#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// A member function of T that takes window messages, bound to one T. A plain value: the copy
// calls the same member function on the same object.
template <class T>
class WindowMessageFunction final : public BaseMessageFunction {
 public:
  using Receiver = void (T::*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  WindowMessageFunction() = default;
  WindowMessageFunction(Receiver receiver, T* object) : pfnReceiver_(receiver), pObject_(object) {}

  // Hands the message, unchanged, to the bound member function; nothing when unbound.
  void Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (IsBound()) (pObject_->*pfnReceiver_)(window, message, wParam, lParam);
  }
  // True when a member function and its object are bound.
  bool IsBound() const override { return pfnReceiver_ != nullptr && pObject_ != nullptr; }

 private:
  Receiver pfnReceiver_ = nullptr;
  T* pObject_ = nullptr;
};
