// Message boxes shown through SDL, only where a screen can show them.
#include "Platform/Window/MessageBoxes.h"

#include "Core/Print.h"
#include "Platform/Window/Cursor.h"
#include "Platform/Window/SDL2/MessageBoxPolicy.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace {

bool NonEmpty(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

bool VideoDriverShowsBoxes(const char* videoDriver, int displayCount) {
  if (displayCount < 1) return false;
  if (videoDriver == nullptr) return true;
  // A driver list ("x11,wayland") is tried in order; its first entry decides.
  const std::size_t length = std::strcspn(videoDriver, ",");
  auto is = [&](const char* name) {
    return length == std::strlen(name) && std::strncmp(videoDriver, name, length) == 0;
  };
  return !is("offscreen") && !is("dummy") && !is("evdev");
}

bool CanShowMessageBox() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    return VideoDriverShowsBoxes(SDL_GetCurrentVideoDriver(), SDL_GetNumVideoDisplays());
  }
  // Before video starts (or when it could not): judge by what SDL would pick up.
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const int displays = NonEmpty(std::getenv("DISPLAY")) || NonEmpty(std::getenv("WAYLAND_DISPLAY")) ? 1 : 0;
  return VideoDriverShowsBoxes(NonEmpty(driver) ? driver : nullptr, displays);
}

namespace {

// The box itself; false when it was not shown.
bool ShowBox(const char* caption, const char* text) {
  if (!CanShowMessageBox()) return false;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption ? caption : "Error", text ? text : "", nullptr) != 0) {
    Print(PrintArea::Window, "The message box could not be shown: %s\n", SDL_GetError());
    FlushPrinted();
    return false;
  }
  return true;
}

}  // namespace

void PresentMessageBox(const char* caption, const char* text) { ShowBox(caption, text); }

bool PresentAssertBox(const char* caption, const char* text) {
  while (ShowCursor(true) < 0) {
  }
  return ShowBox(caption, text);
}
