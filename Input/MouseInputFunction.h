// The root entries through which the main window reaches the mouse: "InputFunction" and "MouseInputFunction".
#pragma once

#include "Input/Mouse.h"
#include "Input/WindowMessageFunction.h"

class Database;

// What root "InputFunction" holds by value. Root "MouseInputFunction" holds its address as a
// BaseMessageFunction*, the type the main window looks up.
using MouseMessageFunction = WindowMessageFunction<Mouse>;

// For the main window procedure: hands one mouse window message (0x0200 to 0x020A) to the
// receiver root "MouseInputFunction" points at. Returns true when a bound receiver took it;
// false when the entry is missing, unbound, or no longer points at the value under root
// "InputFunction" (the message is then simply dropped).
bool CallMouseInputFunction(Database& root, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
