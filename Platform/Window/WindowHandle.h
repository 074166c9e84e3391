// The engine's opaque handle to a native window (what the window layer creates).
#pragma once

// Defined inside the window layer; engine code only passes the handle around.
struct NativeWindow;

// Window handle as engine code stores it (root "MainWindowHandle"); null means no window.
using HWND = NativeWindow*;

// Defined nowhere: the application instance handle is an opaque token the engine only stores.
struct ApplicationInstance;

// Instance handle as engine code stores it (root "hAppInstance").
using HINSTANCE = ApplicationInstance*;
