// The cursor display counter, applied to SDL's cursor whenever video runs.
#include "Platform/Window/Cursor.h"

#include "Platform/Window/SDL2/CursorSync.h"

#include <SDL.h>

#include <atomic>

namespace {
// Atomic: a failed check may show the cursor from a worker thread.
std::atomic<int> gDisplayCounter{0};
}  // namespace

void ApplyCursorVisibility() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_ShowCursor(gDisplayCounter.load() >= 0 ? SDL_ENABLE : SDL_DISABLE);
}

int ShowCursor(bool show) {
  const int counter = show ? ++gDisplayCounter : --gDisplayCounter;
  ApplyCursorVisibility();
  return counter;
}
