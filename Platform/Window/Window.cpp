// Window classes and windows over SDL: registration starts video, creation makes hidden windows.
#include "Platform/Window/Window.h"

#include "Core/Print.h"
#include "Platform/Window/SDL2/CursorSync.h"
#include "Platform/Window/SDL2/NativeWindow.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Platform/Window/SDL2/TerminationSignal.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The name is held as its own std::string, so the caller's buffer need not outlive registration.
// The procedure is copied into each window at creation.
struct RegisteredClass {
  std::string name;
  WNDPROC procedure;
};

// Main thread only, like every window call.
std::vector<RegisteredClass> gClasses;
std::vector<NativeWindow*> gWindows;  // creation order; the first is the one a quit request closes

// SDL windows other layers hold on to, with their holders and whether DestroyWindow has run.
struct RetainedWindow {
  SDL_Window* sdl;
  // Number of RetainSdlWindow calls not yet matched by ReleaseSdlWindow; the entry is removed when
  // this reaches 0.
  int holders;
  bool destroyed;
};
std::vector<RetainedWindow> gRetained;

RetainedWindow* FindRetained(SDL_Window* sdl) {
  for (RetainedWindow& retained : gRetained)
    if (retained.sdl == sdl) return &retained;
  return nullptr;
}

const RegisteredClass* FindClass(const char* name) {
  if (name == nullptr) return nullptr;
  for (const RegisteredClass& entry : gClasses) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

// Only membership of gWindows decides, and the handle is never dereferenced. A window inside its
// WM_DESTROY is still found.
NativeWindow* FindLiveWindow(HWND window) {
  if (window == nullptr) return nullptr;
  return std::find(gWindows.begin(), gWindows.end(), window) != gWindows.end() ? window : nullptr;
}

// Matches the numeric id that SDL events carry. Unlike FirstLiveWindow, this also finds a window
// that is being destroyed.
NativeWindow* FindWindowBySdlId(std::uint32_t sdlId) {
  for (NativeWindow* window : gWindows) {
    if (window->sdlId == sdlId) return window;
  }
  return nullptr;
}

NativeWindow* FirstLiveWindow() {
  for (NativeWindow* window : gWindows) {
    if (!window->destroying) return window;
  }
  return nullptr;
}

SDL_Window* GetSdlWindow(HWND window) {
  NativeWindow* live = FindLiveWindow(window);
  return live != nullptr ? live->sdl : nullptr;
}

// Each successful call starts video once, matched by the one stop in UnregisterWindowClass. A call
// that fails leaves gClasses unchanged.
bool RegisterWindowClass(const WindowClass& windowClass) {
  if (windowClass.name == nullptr || windowClass.procedure == nullptr) {
    Print(PrintArea::Window, "RegisterWindowClass: a class needs a name and a window procedure\n");
    return false;
  }
  if (FindClass(windowClass.name) != nullptr) {
    Print(PrintArea::Window, "RegisterWindowClass: class \"%s\" is already registered\n", windowClass.name);
    return false;
  }
  // Closing the last window is the window procedure's business (WM_CLOSE), not a quit request.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Print(PrintArea::Window, "RegisterWindowClass: video cannot start: %s\n", SDL_GetError());
    return false;
  }
  // Pushed before the size test below, so a size of 1 means this is the first class.
  gClasses.push_back({windowClass.name, windowClass.procedure});
  // Starting video installed SDL's SIGINT and SIGTERM handler; a second of these signals must end
  // a program whose frame never comes back to the pump.
  if (gClasses.size() == 1) InstallTerminationSignal();
  ApplyCursorVisibility();
  return true;
}

// A class stays while any window of it is in gWindows, including one whose WM_DESTROY is running.
// So a procedure cannot unregister its class from there.
bool UnregisterWindowClass(const char* className) {
  const RegisteredClass* entry = FindClass(className);
  if (entry == nullptr) return false;
  for (NativeWindow* window : gWindows) {
    if (window->className == entry->name) return false;
  }
  gClasses.erase(gClasses.begin() + (entry - gClasses.data()));
  // Handlers come off while video still runs. This is the reverse of registration, where they went
  // on after video started.
  if (gClasses.empty()) RemoveTerminationSignal();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

HWND CreateWindow(const char* className, const char* title, int clientWidth, int clientHeight) {
  const RegisteredClass* entry = FindClass(className);
  if (entry == nullptr) {
    Print(PrintArea::Window, "CreateWindow: class \"%s\" is not registered\n", className ? className : "(null)");
    return nullptr;
  }
  if (clientWidth < 1 || clientHeight < 1) {
    Print(PrintArea::Window, "CreateWindow: client size %d x %d is empty\n", clientWidth, clientHeight);
    return nullptr;
  }
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL;
  SDL_Window* sdl = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                                     clientHeight, flags);
  if (sdl == nullptr) {
    Print(PrintArea::Window, "CreateWindow: %s\n", SDL_GetError());
    return nullptr;
  }
  // The handle given out is this pointer; the window layer owns it until DestroyWindow deletes it.
  auto* window = new NativeWindow;
  window->sdl = sdl;
  window->sdlId = SDL_GetWindowID(sdl);
  window->procedure = entry->procedure;
  window->className = entry->name;
  window->reportedWidth = clientWidth;
  window->reportedHeight = clientHeight;
  // The windowed size is what leaving full screen restores; it starts at the requested size.
  window->windowedWidth = clientWidth;
  window->windowedHeight = clientHeight;
  gWindows.push_back(window);
  return window;
}

bool DestroyWindow(HWND window) {
  NativeWindow* live = FindLiveWindow(window);
  if (live == nullptr || live->destroying) return false;
  // The procedure sees its window still alive while it handles WM_DESTROY.
  live->destroying = true;
  live->procedure(live, WM_DESTROY, 0, 0);
  gWindows.erase(std::find(gWindows.begin(), gWindows.end(), live));
  // A retained SDL window outlives the handle: DestroyWindow hides it, and ReleaseSdlWindow
  // destroys it later.
  if (RetainedWindow* retained = FindRetained(live->sdl)) {
    // Still carrying a GL context: hidden now, destroyed with the last release.
    SDL_HideWindow(live->sdl);
    retained->destroyed = true;
  } else {
    SDL_DestroyWindow(live->sdl);
  }
  delete live;
  return true;
}

bool IsWindow(HWND window) { return FindLiveWindow(window) != nullptr; }

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NativeWindow* live = FindLiveWindow(window);
  return live != nullptr ? live->procedure(live, message, wParam, lParam) : 0;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

// Each successful call needs one ReleaseSdlWindow. Two retains followed by DestroyWindow leave the
// window hidden with holders 2; the second release destroys it.
SDL_Window* RetainSdlWindow(HWND window) {
  SDL_Window* sdl = GetSdlWindow(window);
  if (sdl == nullptr) return nullptr;
  if (RetainedWindow* retained = FindRetained(sdl)) {
    ++retained->holders;
  } else {
    gRetained.push_back({sdl, 1, false});
  }
  return sdl;
}

// An unknown pointer is ignored. If the last holder releases while the window is still live, only
// the entry goes, and DestroyWindow later destroys the SDL window itself.
void ReleaseSdlWindow(SDL_Window* window) {
  RetainedWindow* retained = FindRetained(window);
  if (retained == nullptr || --retained->holders > 0) return;
  const bool destroyed = retained->destroyed;
  gRetained.erase(gRetained.begin() + (retained - gRetained.data()));
  if (destroyed) SDL_DestroyWindow(window);
}
