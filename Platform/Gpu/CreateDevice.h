// Entry to the GPU layer for engine code: the device on the main window.
#pragma once

#include "Platform/Gpu/Device.h"
#include "Platform/Window/WindowHandle.h"

namespace gpu {

// Creates the device (and its OpenGL 4.5 context) on `window`. The caller owns one
// reference. Returns null, with a printed line, when the window is null or the machine
// offers no such context.
Device* CreateDevice(HWND window);

}  // namespace gpu
