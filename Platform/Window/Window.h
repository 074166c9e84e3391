// Window classes and windows: creation, the window procedure, showing, sizing and full screen.
#pragma once

#include "Platform/Window/WindowHandle.h"
#include "Platform/Window/WindowMessages.h"

// A window procedure: receives every message dispatched to, or sent to, its window.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a window class gives each window created from it.
struct WindowClass {
  const char* name = nullptr;  // copied at registration
  WNDPROC procedure = nullptr;
};

// Registers a class and starts the video system for it. Returns false, with a printed line,
// when the name or procedure is missing, the name is already registered, or video cannot start
// (no display); the caller reports the failure.
bool RegisterWindowClass(const WindowClass& windowClass);

// Removes a class and releases the video system it started. Returns false when the class is
// unknown or a window of it still exists.
bool UnregisterWindowClass(const char* className);

// Creates a hidden, resizable window of a registered class with a client area of
// clientWidth x clientHeight and an OpenGL-capable surface (the GPU layer draws into it).
// No message is sent during creation. Returns null, with the reason printed, for an unknown
// class, a size below 1 or when the window cannot be created.
HWND CreateWindow(const char* className, const char* title, int clientWidth, int clientHeight);

// Sends WM_DESTROY to the window's procedure, then destroys the window; the handle is invalid
// afterwards. Returns false for a handle that is not a live window (also while it is being destroyed).
bool DestroyWindow(HWND window);

// True for a handle of a live window.
bool IsWindow(HWND window);

// Calls the window's procedure directly with a message (as a send, not through the pump).
// Returns the procedure's result; 0 for a handle that is not a live window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Default handling of a message: WM_CLOSE destroys the window; everything else returns 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// Hides, shows, minimises, maximises or restores the window. The resulting activation and size
// changes arrive later through the pump. Returns whether the window was visible before; false
// for a handle that is not a live window or an unknown command.
bool ShowWindow(HWND window, int command);

// True while the window is shown (minimised counts as shown).
bool IsWindowVisible(HWND window);

// The client area's size in pixels. Returns false (and zeros) for a handle that is not a live window.
bool GetClientSize(HWND window, int* width, int* height);

// Resizes the client area; the WM_SIZE arrives through the pump. Returns false for a handle that
// is not a live window or a size below 1.
bool SetClientSize(HWND window, int width, int height);

// Enters or leaves full screen on the window's desktop (the display keeps its mode). Leaving
// brings back the windowed client size from before. Returns false, with SDL's reason printed,
// when the switch fails, and for a handle that is not a live window.
bool SetWindowFullScreen(HWND window, bool fullScreen);

// True while the window covers its desktop in full screen.
bool IsWindowFullScreen(HWND window);

// Changes the title. Returns false for a handle that is not a live window or a null title.
bool SetWindowTitle(HWND window, const char* title);
