// The message pump: window messages taken one at a time from the system's event queue.
#pragma once

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

#include <cstdint>

// One window message as the pump hands it out.
struct MSG {
  HWND hwnd = nullptr;  // null for WM_QUIT
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;  // timeGetTime() when the message was taken
};

// Takes the next window message. A pending PostQuitMessage is reported first, as WM_QUIT with
// the exit code in wParam (once). Otherwise system events are taken one at a time; the first one
// that means a window message fills `msg` and ends the call, events that mean nothing to a window
// (text input, joystick motion, ...) are dropped. Returns false when the queue holds no message;
// `msg` is then left as it was. Never blocks.
//
// What system events become:
//   focus gained / lost      WM_ACTIVATE, WA_ACTIVE / WA_INACTIVE, high word 1 while minimised;
//                            focus loss also clears every key's down bit
//   minimised                WM_SIZE, SIZE_MINIMIZED, size 0 x 0
//   restored / maximised     WM_SIZE, SIZE_RESTORED / SIZE_MAXIMIZED, the client size
//   client size changed      WM_SIZE, SIZE_RESTORED (SIZE_MAXIMIZED while maximised); none while minimised
//   close request            WM_CLOSE
//   quit request (SIGTERM,
//   SIGINT)                  WM_CLOSE to the first window still alive, so the program ends
//                            through its own close path; WM_QUIT(0) when no window is left
//   key down / up            WM_KEYDOWN / WM_KEYUP, wParam the virtual key (generic VK_SHIFT,
//                            VK_CONTROL, VK_MENU for modifiers); lParam: repeat count 1,
//                            bit 24 extended key, bit 30 previous state (auto-repeat), bit 31 on key up
//   mouse motion / buttons   WM_MOUSEMOVE, WM_[LRM]BUTTON{DOWN,UP}: wParam MK_ flags after the
//                            event, lParam the client position (signed 16-bit halves)
//   wheel                    WM_MOUSEWHEEL: high word of wParam the signed distance (WHEEL_DELTA
//                            per notch, positive away from the user), low word MK_ flags, lParam
//                            the pointer's client position
// Repeated presses give repeated button-down messages: there are no double-click messages.
bool PeekMessage(MSG* msg);

// Hands `msg` to its window's procedure and returns the result; 0 without a call for a message
// with no live window (WM_QUIT).
LRESULT DispatchMessage(const MSG* msg);

// Asks the pump to report WM_QUIT with `exitCode` on its next call. Never fails.
void PostQuitMessage(int exitCode);
