// One SDL event to at most one window message, packed as Windows packs it.
#include "Platform/Window/SDL2/EventTranslation.h"

#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/SDL2/KeyStateWriter.h"
#include "Platform/Window/SDL2/NativeWindow.h"
#include "Platform/Window/SDL2/VirtualKeyMap.h"
#include "Platform/Window/VirtualKeys.h"

#include <algorithm>
#include <cmath>

namespace {

void Fill(MSG* msg, NativeWindow* window, UINT message, WPARAM wParam, LPARAM lParam) {
  msg->hwnd = window;
  msg->message = message;
  msg->wParam = wParam;
  msg->lParam = lParam;
}

// WM_SIZE with the size as two unsigned 16-bit halves; remembered so that SDL's follow-up
// size event for the same change is not reported twice.
void FillSize(MSG* msg, NativeWindow* window, UINT kind, int width, int height) {
  window->reportedWidth = width;
  window->reportedHeight = height;
  Fill(msg, window, WM_SIZE, kind, MAKELPARAM(std::clamp(width, 0, 0xFFFF), std::clamp(height, 0, 0xFFFF)));
}

void FillClientSize(MSG* msg, NativeWindow* window, UINT kind) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window->sdl, &width, &height);
  FillSize(msg, window, kind, width, height);
}

bool TranslateWindowEvent(const SDL_WindowEvent& event, MSG* msg) {
  NativeWindow* window = FindWindowBySdlId(event.windowID);
  if (window == nullptr) return false;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Fill(msg, window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, window->minimised ? 1 : 0), 0);
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released while another window has the focus never reach us.
      ReleaseAllVirtualKeys();
      Fill(msg, window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, window->minimised ? 1 : 0), 0);
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      window->minimised = true;
      FillSize(msg, window, SIZE_MINIMIZED, 0, 0);
      return true;
    case SDL_WINDOWEVENT_MAXIMIZED:
      window->minimised = false;
      window->maximised = true;
      FillClientSize(msg, window, SIZE_MAXIMIZED);
      return true;
    case SDL_WINDOWEVENT_RESTORED:
      window->minimised = false;
      window->maximised = false;
      FillClientSize(msg, window, SIZE_RESTORED);
      return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // A minimised window keeps reporting 0 x 0; its size comes with the restore.
      if (window->minimised) return false;
      if (event.data1 == window->reportedWidth && event.data2 == window->reportedHeight) return false;
      FillSize(msg, window, window->maximised ? SIZE_MAXIMIZED : SIZE_RESTORED, event.data1, event.data2);
      return true;
    case SDL_WINDOWEVENT_CLOSE: Fill(msg, window, WM_CLOSE, 0, 0); return true;
    default: return false;  // shown, hidden, exposed, moved, pointer enter/leave: nothing a window procedure needs
  }
}

bool TranslateKeyEvent(const SDL_KeyboardEvent& event, MSG* msg) {
  const bool down = event.type == SDL_KEYDOWN;
  const bool repeat = event.repeat != 0;
  const std::uint8_t vk = VirtualKeyFromSdl(event.keysym);
  if (vk == 0) return false;
  SetVirtualKeyDown(vk, down, repeat);

  NativeWindow* window = FindWindowBySdlId(event.windowID);
  if (window == nullptr) return false;
  std::uint32_t flags = 1;  // repeat count
  if (IsExtendedKey(event.keysym)) flags |= 1u << 24;
  if (!down || repeat) flags |= 1u << 30;  // the key was down before this message
  if (!down) flags |= 1u << 31;
  Fill(msg, window, down ? WM_KEYDOWN : WM_KEYUP, MessageVirtualKey(vk), static_cast<LPARAM>(flags));
  return true;
}

// Button and modifier flags as they stand after the event, from the key-state array.
WPARAM MouseKeyFlags() {
  WPARAM flags = 0;
  if (IsVirtualKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
  if (IsVirtualKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
  if (IsVirtualKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
  if (IsVirtualKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
  if (IsVirtualKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
  return flags;
}

LPARAM PackPoint(int x, int y) { return MAKELPARAM(std::clamp(x, -0x8000, 0x7FFF), std::clamp(y, -0x8000, 0x7FFF)); }

bool TranslateButtonEvent(const SDL_MouseButtonEvent& event, MSG* msg) {
  const bool down = event.type == SDL_MOUSEBUTTONDOWN;
  std::uint8_t vk = 0;
  UINT message = 0;
  switch (event.button) {
    case SDL_BUTTON_LEFT:
      vk = VK_LBUTTON;
      message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      break;
    case SDL_BUTTON_RIGHT:
      vk = VK_RBUTTON;
      message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      break;
    case SDL_BUTTON_MIDDLE:
      vk = VK_MBUTTON;
      message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      break;
    case SDL_BUTTON_X1: vk = VK_XBUTTON1; break;  // side buttons: key state only, no message
    case SDL_BUTTON_X2: vk = VK_XBUTTON2; break;
    default: return false;
  }
  SetVirtualKeyDown(vk, down, false);
  NativeWindow* window = FindWindowBySdlId(event.windowID);
  if (window == nullptr || message == 0) return false;
  Fill(msg, window, message, MouseKeyFlags(), PackPoint(event.x, event.y));
  return true;
}

bool TranslateWheelEvent(const SDL_MouseWheelEvent& event, MSG* msg) {
  NativeWindow* window = FindWindowBySdlId(event.windowID);
  if (window == nullptr) return false;
  // Fine-grained wheels and touchpads report fractions of a notch; Windows sends those as
  // deltas below WHEEL_DELTA.
  const float notches = event.preciseY != 0.0f ? event.preciseY : static_cast<float>(event.y);
  const float sign = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
  const long delta = std::lround(std::clamp(notches * sign * WHEEL_DELTA, -32768.0f, 32767.0f));
  if (delta == 0) return false;  // horizontal scrolling only
  Fill(msg, window, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<int>(MouseKeyFlags()), static_cast<int>(delta)),
       PackPoint(event.mouseX, event.mouseY));
  return true;
}

// Quitting from outside (SIGTERM, SIGINT, session end) takes the same road as the close box.
bool TranslateQuitEvent(MSG* msg) {
  if (NativeWindow* window = FirstLiveWindow()) {
    Fill(msg, window, WM_CLOSE, 0, 0);
  } else {
    Fill(msg, nullptr, WM_QUIT, 0, 0);
  }
  return true;
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& event, MSG* msg) {
  switch (event.type) {
    case SDL_WINDOWEVENT: return TranslateWindowEvent(event.window, msg);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return TranslateKeyEvent(event.key, msg);
    case SDL_MOUSEMOTION: {
      NativeWindow* window = FindWindowBySdlId(event.motion.windowID);
      if (window == nullptr) return false;
      Fill(msg, window, WM_MOUSEMOVE, MouseKeyFlags(), PackPoint(event.motion.x, event.motion.y));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return TranslateButtonEvent(event.button, msg);
    case SDL_MOUSEWHEEL: return TranslateWheelEvent(event.wheel, msg);
    case SDL_QUIT: return TranslateQuitEvent(msg);
    default: return false;
  }
}
