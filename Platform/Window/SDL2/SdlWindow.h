// Platform-internal: how other platform layers (the GPU layer) reach the SDL window behind a handle.
// Never include this outside Platform/.
#pragma once

#include "Platform/Window/WindowHandle.h"

struct SDL_Window;

// The SDL window behind `window`; null for a null handle.
SDL_Window* GetSdlWindow(HWND window);

// The SDL window behind `window`, kept alive past DestroyWindow until ReleaseSdlWindow: a GL
// context lives on its surface, and the engine destroys the window before the renderer goes.
// A destroyed window is only hidden until its last release. Null for a dead handle.
SDL_Window* RetainSdlWindow(HWND window);

// Gives back one RetainSdlWindow; the last one after DestroyWindow destroys the SDL window.
void ReleaseSdlWindow(SDL_Window* window);
