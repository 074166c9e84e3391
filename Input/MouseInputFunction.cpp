// Publishing the mouse's window-message receiver in the root database, and calling it from there.
#include "Input/MouseInputFunction.h"

#include <cstring>

#include "Core/CoreServices.h"
#include "Core/Database.h"

void Mouse::BindWindowFunction() {
  std::memset(ucButtons_, 0, sizeof ucButtons_);
  std::memset(ucPreviousButtons_, 0, sizeof ucPreviousButtons_);
  std::memset(ucPendingButtons_, 0, sizeof ucPendingButtons_);
  eWheel_ = MOUSE_WHEEL_NONE;
  ePendingWheel_ = MOUSE_WHEEL_NONE;

  Database& root = Root();
  // The pointer entry goes first: replacing "InputFunction" frees the value it points at.
  root.Remove(KeyId(KEY_MouseInputFunction));
  root.Add(MouseMessageFunction(&Mouse::OnWindowMessage, this), "InputFunction");
  DataHandle<MouseMessageFunction> stored = root.GetHandle<MouseMessageFunction>(KeyId(KEY_InputFunction));
  root.Add<BaseMessageFunction*>(&*stored, "MouseInputFunction");
}

bool CallMouseInputFunction(Database& root, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (root.GetType(KeyId(KEY_MouseInputFunction)) == META_MISSING) return false;
  DataHandle<BaseMessageFunction*> entry = root.GetHandle<BaseMessageFunction*>(KeyId(KEY_MouseInputFunction));
  if (!entry.IsValid() || *entry == nullptr) return false;
  // The pointer is only followed while it still names the value stored under "InputFunction":
  // were that entry removed or replaced on its own, the pointer would name freed memory.
  if (root.GetType(KeyId(KEY_InputFunction)) == META_MISSING) return false;
  DataHandle<MouseMessageFunction> stored = root.GetHandle<MouseMessageFunction>(KeyId(KEY_InputFunction));
  if (!stored.IsValid() || static_cast<BaseMessageFunction*>(&*stored) != *entry) return false;
  BaseMessageFunction* receiver = *entry;
  if (!receiver->IsBound()) return false;
  receiver->Call(window, message, wParam, lParam);
  return true;
}
