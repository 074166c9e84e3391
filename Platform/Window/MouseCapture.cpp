// Mouse capture over SDL's global capture; the holder is remembered here for GetCapture.
#include "Platform/Window/MouseCapture.h"

#include <SDL.h>

#include "Platform/Window/SDL2/SdlWindow.h"

namespace {

HWND gCaptured = nullptr;
bool gSdlCaptured = false;  // SDL accepted the capture and must be told when it ends

}  // namespace

HWND SetCapture(HWND window) {
  const HWND previous = gCaptured;
  gCaptured = window;
  // SDL follows only the window with the mouse focus; without one (offscreen) the request is
  // refused and the capture stays a note of ours.
  if (window != nullptr && GetSdlWindow(window) != nullptr) gSdlCaptured = SDL_CaptureMouse(SDL_TRUE) == 0;
  return previous;
}

bool ReleaseCapture() {
  if (gCaptured == nullptr) return false;
  gCaptured = nullptr;
  if (gSdlCaptured) SDL_CaptureMouse(SDL_FALSE);
  gSdlCaptured = false;
  return true;
}

HWND GetCapture() { return gCaptured; }
