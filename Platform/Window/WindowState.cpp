// Showing, sizing and full screen of live windows.
#include "Core/Print.h"
#include "Platform/Window/SDL2/NativeWindow.h"
#include "Platform/Window/Window.h"

// wasVisible is read before the command acts, so it reports the earlier state. An unknown command
// changes nothing.
bool ShowWindow(HWND window, int command) {
  NativeWindow* live = FindLiveWindow(window);
  if (live == nullptr) return false;
  const bool wasVisible = (SDL_GetWindowFlags(live->sdl) & SDL_WINDOW_SHOWN) != 0;
  switch (command) {
    case SW_HIDE: SDL_HideWindow(live->sdl); break;
    case SW_SHOW: SDL_ShowWindow(live->sdl); break;
    case SW_SHOWNORMAL:
      SDL_ShowWindow(live->sdl);
      SDL_RestoreWindow(live->sdl);
      break;
    case SW_MINIMIZE: SDL_MinimizeWindow(live->sdl); break;
    case SW_MAXIMIZE:
      SDL_ShowWindow(live->sdl);
      SDL_MaximizeWindow(live->sdl);
      break;
    case SW_RESTORE:
      SDL_ShowWindow(live->sdl);
      SDL_RestoreWindow(live->sdl);
      break;
    default: return false;
  }
  return wasVisible;
}

// Minimised windows keep SDL_WINDOW_SHOWN, so they count as visible.
bool IsWindowVisible(HWND window) {
  NativeWindow* live = FindLiveWindow(window);
  return live != nullptr && (SDL_GetWindowFlags(live->sdl) & SDL_WINDOW_SHOWN) != 0;
}

// Either out pointer may be null. Both are written with zeros for a window that is not live.
bool GetClientSize(HWND window, int* width, int* height) {
  int w = 0, h = 0;
  NativeWindow* live = FindLiveWindow(window);
  if (live != nullptr) SDL_GetWindowSize(live->sdl, &w, &h);
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return live != nullptr;
}

bool SetClientSize(HWND window, int width, int height) {
  NativeWindow* live = FindLiveWindow(window);
  if (live == nullptr || width < 1 || height < 1) return false;
  SDL_SetWindowSize(live->sdl, width, height);
  // The windowed size is recorded only outside full screen, so a size set in full screen is not
  // what leaving it restores.
  if (!IsWindowFullScreen(window)) {
    live->windowedWidth = width;
    live->windowedHeight = height;
  }
  return true;
}

bool IsWindowFullScreen(HWND window) {
  NativeWindow* live = FindLiveWindow(window);
  // Compares every bit of SDL_WINDOW_FULLSCREEN_DESKTOP, so exclusive full screen, which sets only
  // SDL_WINDOW_FULLSCREEN, does not count.
  return live != nullptr &&
         (SDL_GetWindowFlags(live->sdl) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool SetWindowFullScreen(HWND window, bool fullScreen) {
  NativeWindow* live = FindLiveWindow(window);
  if (live == nullptr) return false;
  const bool wasFullScreen = IsWindowFullScreen(window);
  // Asking for the state already held succeeds without calling SDL.
  if (fullScreen == wasFullScreen) return true;
  // Taken before entering, while the size is still the windowed one.
  if (fullScreen) SDL_GetWindowSize(live->sdl, &live->windowedWidth, &live->windowedHeight);
  if (SDL_SetWindowFullscreen(live->sdl, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Print(PrintArea::Window, "SetWindowFullScreen: %s\n", SDL_GetError());
    return false;
  }
  if (!fullScreen) {
    // Some video drivers leave the window at the desktop's size; put the windowed size back.
    int width = 0, height = 0;
    SDL_GetWindowSize(live->sdl, &width, &height);
    // Resized only when the sizes differ, which avoids an extra resize when the driver already put
    // the size back.
    if (width != live->windowedWidth || height != live->windowedHeight) {
      SDL_SetWindowSize(live->sdl, live->windowedWidth, live->windowedHeight);
    }
  }
  return true;
}

bool SetWindowTitle(HWND window, const char* title) {
  NativeWindow* live = FindLiveWindow(window);
  // A null title is refused rather than passed to SDL.
  if (live == nullptr || title == nullptr) return false;
  SDL_SetWindowTitle(live->sdl, title);
  return true;
}
