// Test support: SDL events built the way SDL itself would deliver them, and pushed into its queue.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

namespace sdl_events {

inline SDL_Event Window(Uint32 windowId, Uint8 which, Sint32 data1 = 0, Sint32 data2 = 0) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId;
  event.window.event = which;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

inline SDL_Event Focus(Uint32 windowId, bool gained) {
  return Window(windowId, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

inline SDL_Event Key(Uint32 windowId, bool down, SDL_Keycode sym, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = scancode;
  return event;
}

inline SDL_Event Motion(Uint32 windowId, Sint32 x, Sint32 y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowId;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

inline SDL_Event Button(Uint32 windowId, bool down, Uint8 button, Sint32 x, Sint32 y, Uint8 clicks = 1) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowId;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = clicks;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// `y` whole notches (negative = towards the user) with the precise value SDL reports beside
// them; `mouseX`/`mouseY` the pointer in the window; `flipped` for natural scrolling.
inline SDL_Event Wheel(Uint32 windowId, Sint32 y, float preciseY, Sint32 mouseX, Sint32 mouseY, bool flipped = false,
                       Sint32 x = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = windowId;
  event.wheel.x = x;
  event.wheel.y = y;
  event.wheel.preciseX = static_cast<float>(x);
  event.wheel.preciseY = preciseY;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  event.wheel.mouseX = mouseX;
  event.wheel.mouseY = mouseY;
  return event;
}

inline SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Queues `event`, failing the test when SDL refuses it.
inline void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

}  // namespace sdl_events
