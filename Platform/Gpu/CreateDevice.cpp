// The device on an engine window handle: reaches the SDL window through the window layer.
#include "Platform/Gpu/CreateDevice.h"

#include "Platform/Gpu/GlDevice.h"
#include "Platform/Window/SdlWindow.h"

namespace gpu {

Device* CreateDevice(HWND window) { return CreateGlDevice(GetSdlWindow(window)); }

}  // namespace gpu
