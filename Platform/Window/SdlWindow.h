// Platform-internal: how other platform layers (the GPU layer) reach the SDL window behind a handle.
// Never include this outside Platform/.
#pragma once

#include "Platform/Window/WindowHandle.h"

struct SDL_Window;

// The SDL window behind `window`; null for a null handle.
SDL_Window* GetSdlWindow(HWND window);
