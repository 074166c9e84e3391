// Mouse capture: a window keeps receiving the mouse while a button drag leaves its client area.
#pragma once

#include "Platform/Window/WindowHandle.h"

// Captures the mouse for `window` (a live window of this thread); the capture moves from any
// other window. Returns the window that held it before (null when none). The capture is kept
// even where the video driver cannot follow the mouse outside the window (offscreen runs).
HWND SetCapture(HWND window);

// Ends the capture, whoever holds it. Returns false when no window held it.
bool ReleaseCapture();

// The window holding the capture; null when none does.
HWND GetCapture();
