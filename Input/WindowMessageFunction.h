// A window-message receiver bound to one object: how the main window hands mouse messages on.
#pragma once

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// What the main window procedure calls for mouse messages; it never owns or deletes one.
class BaseMessageFunction {
 public:
  // Hands one window message, unchanged, to the bound receiver; nothing when unbound.
  virtual void Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // True when a receiver and its object are bound.
  virtual bool IsBound() const = 0;

 protected:
  ~BaseMessageFunction() = default;
};

// A member function of T that takes window messages, bound to one T. A plain value: the copy
// calls the same member function on the same object.
template <class T>
class WindowMessageFunction final : public BaseMessageFunction {
 public:
  using Receiver = void (T::*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  WindowMessageFunction() = default;
  WindowMessageFunction(Receiver receiver, T* object) : pfnReceiver_(receiver), pObject_(object) {}

  void Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (IsBound()) (pObject_->*pfnReceiver_)(window, message, wParam, lParam);
  }
  bool IsBound() const override { return pfnReceiver_ != nullptr && pObject_ != nullptr; }

 private:
  Receiver pfnReceiver_ = nullptr;
  T* pObject_ = nullptr;
};
