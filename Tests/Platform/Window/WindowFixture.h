// Shared by the window-layer tests: one registered class, one window, a recording procedure and
// helpers that push synthetic SDL events at that window.
#pragma once

#include "Platform/Window/MessagePump.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Platform/Window/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace window_test {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the recording procedure received, in order.
inline std::vector<Received>& Log() {
  static std::vector<Received> log;
  return log;
}

// Records, and leaves WM_CLOSE to the default handling like an ordinary window.
inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({hwnd, message, wParam, lParam});
  if (message == WM_CLOSE) return DefWindowProc(hwnd, message, wParam, lParam);
  if (message == WM_DESTROY) PostQuitMessage(0);
  return 0;
}

class WindowFixture : public testing::Test {
 protected:
  void SetUp() override {
    Log().clear();
    ASSERT_TRUE(RegisterWindowClass({"TestWindowClass", &RecordingProc}));
    window_ = CreateWindow("TestWindowClass", "test", 1280, 720);
    ASSERT_NE(window_, nullptr);
    DrainQueue();
  }

  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    UnregisterWindowClass("TestWindowClass");
  }

  // Drops whatever the video driver queued on its own (creation, showing), then forgets the log.
  void DrainQueue() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    MSG msg;
    while (PeekMessage(&msg)) {
    }
    Log().clear();
  }

  Uint32 SdlId() const { return SDL_GetWindowID(GetSdlWindow(window_)); }

  void PushWindowEvent(Uint8 which, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SdlId();
    event.window.event = which;
    event.window.data1 = data1;
    event.window.data2 = data2;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SdlId();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  void PushMotion(Sint32 x, Sint32 y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SdlId();
    event.motion.x = x;
    event.motion.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  void PushButton(bool down, Uint8 button, Sint32 x, Sint32 y, Uint8 clicks = 1) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = SdlId();
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = clicks;
    event.button.x = x;
    event.button.y = y;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  void PushWheel(Sint32 y, float preciseY, Sint32 mouseX, Sint32 mouseY, bool flipped = false, Sint32 x = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = SdlId();
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.preciseX = static_cast<float>(x);
    event.wheel.preciseY = preciseY;
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    event.wheel.mouseX = mouseX;
    event.wheel.mouseY = mouseY;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // One pump turn: the message taken, or a message with code 0 when none was waiting.
  MSG Turn() {
    MSG msg;
    if (!PeekMessage(&msg)) return MSG{};
    return msg;
  }

  HWND window_ = nullptr;
};

}  // namespace window_test
