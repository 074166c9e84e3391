// The pump: a pending quit first, then SDL events one at a time until one means a window message.
#include "Platform/Window/MessagePump.h"

#include "Platform/Window/SDL2/EventTranslation.h"
#include "Platform/Window/SDL2/NativeWindow.h"
#include "Platform/Window/Timing.h"

namespace {

// Main thread only, like the pump itself.
bool gQuitPosted = false;
int gQuitCode = 0;

bool TakeSdlMessage(MSG* msg) {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  // Pump once, then read what is queued: the call ends even if events keep arriving.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    MSG taken;
    if (TranslateSdlEvent(event, &taken)) {
      taken.time = timeGetTime();
      *msg = taken;
      return true;
    }
  }
  return false;
}

}  // namespace

bool PeekMessage(MSG* msg) {
  if (msg == nullptr) return false;
  if (gQuitPosted) {
    gQuitPosted = false;
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(gQuitCode), 0, timeGetTime()};
    return true;
  }
  return TakeSdlMessage(msg);
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  NativeWindow* window = FindLiveWindow(msg->hwnd);
  if (window == nullptr) return 0;
  return window->procedure(window, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
  gQuitPosted = true;
  gQuitCode = exitCode;
}
