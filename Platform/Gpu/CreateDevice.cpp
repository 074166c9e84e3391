// The device on an engine window handle: reaches the SDL window through the window layer.
#include "Platform/Gpu/CreateDevice.h"

#include "Platform/Gpu/OpenGL/GlDevice.h"
#include "Platform/Window/SDL2/SdlWindow.h"

namespace gpu {

// The context lives on the window's surface, and the engine destroys the window before the
// renderer: the device keeps the surface until its context is gone.
Device* CreateDevice(HWND window) { return CreateGlDevice(RetainSdlWindow(window), &ReleaseSdlWindow); }

}  // namespace gpu
