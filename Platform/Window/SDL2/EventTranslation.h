// Platform-internal: one SDL event to at most one window message.
#pragma once

#include "Platform/Window/MessagePump.h"

#include <SDL.h>

// Turns `event` into a window message in `msg` and returns true, or returns false when the event
// means nothing to a window. Keeps the side state the messages depend on as it goes: key and
// mouse-button bytes, and each window's minimised and maximised state.
bool TranslateSdlEvent(const SDL_Event& event, MSG* msg);
