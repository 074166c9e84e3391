// Platform-internal: the OpenGL device on an SDL window. Never include this outside Platform/.
#pragma once

#include "Platform/Gpu/Device.h"

struct SDL_Window;

namespace gpu {

// Creates an OpenGL 4.5 core context on `window` (made with SDL_WINDOW_OPENGL) and a
// device over it. The device owns the context and deletes it after its last object.
// Returns null, with a printed line, when no such context can be made. `releaseWindow`, when
// given, is called with the window once the context is gone (or at once on failure).
Device* CreateGlDevice(SDL_Window* window, void (*releaseWindow)(SDL_Window*) = nullptr);

}  // namespace gpu
