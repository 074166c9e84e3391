// Platform-internal: what a window handle points at, and the list of live windows.
// Never include this outside Platform/Window.
#pragma once

#include "Platform/Window/Window.h"

#include <SDL.h>

#include <cstdint>
#include <string>

struct NativeWindow {
  SDL_Window* sdl = nullptr;
  std::uint32_t sdlId = 0;  // SDL's window id: how events name their window
  WNDPROC procedure = nullptr;
  std::string className;
  bool minimised = false;  // as the pump has seen the events so far, not as SDL sees it now
  bool maximised = false;
  bool destroying = false;  // WM_DESTROY is being delivered
  int reportedWidth = 0;    // the client size of the last WM_SIZE (or of creation)
  int reportedHeight = 0;
  int windowedWidth = 0;  // the client size to return to when leaving full screen
  int windowedHeight = 0;
};

// The live window behind a handle; null when the handle is null or no longer a live window.
NativeWindow* FindLiveWindow(HWND window);

// The live window with SDL's window id; null when none (destroyed, or not one of ours).
NativeWindow* FindWindowBySdlId(std::uint32_t sdlId);

// The first created window that is still alive; null when none.
NativeWindow* FirstLiveWindow();
