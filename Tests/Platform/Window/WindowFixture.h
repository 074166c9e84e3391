// Shared by the window-layer tests: one registered class, one window, a recording procedure and
// helpers that push synthetic SDL events at that window.
#pragma once

#include "Platform/Window/MessagePump.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Platform/Window/Window.h"
#include "Support/SdlEvents.h"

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
    sdl_events::Push(sdl_events::Window(SdlId(), which, data1, data2));
  }
  void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
    sdl_events::Push(sdl_events::Key(SdlId(), down, sym, scancode, repeat));
  }
  void PushMotion(Sint32 x, Sint32 y) { sdl_events::Push(sdl_events::Motion(SdlId(), x, y)); }
  void PushButton(bool down, Uint8 button, Sint32 x, Sint32 y, Uint8 clicks = 1) {
    sdl_events::Push(sdl_events::Button(SdlId(), down, button, x, y, clicks));
  }
  void PushWheel(Sint32 y, float preciseY, Sint32 mouseX, Sint32 mouseY, bool flipped = false, Sint32 x = 0) {
    sdl_events::Push(sdl_events::Wheel(SdlId(), y, preciseY, mouseX, mouseY, flipped, x));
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
