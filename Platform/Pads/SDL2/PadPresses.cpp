// Button presses noted from SDL's controller events into the slots, until their next reading.
#include "Platform/Pads/SDL2/PadPresses.h"

#include "Platform/Pads/SDL2/PadConversion.h"
#include "Platform/Pads/SDL2/PadSlots.h"

#include <SDL.h>

namespace {

// What SDL's game-controller layer turns into controller button events: buttons, hats and axes
// may each be mapped to a button.
constexpr Uint32 kJoystickEvents[] = {SDL_JOYAXISMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP};

int SDLCALL NotePress(void*, SDL_Event* event) {
  if (event->type != SDL_CONTROLLERBUTTONDOWN) return 0;
  if (PadSlot* slot = FindPadSlotOf(event->cbutton.which))
    slot->pressed = static_cast<std::uint16_t>(slot->pressed | ButtonBitFromController(event->cbutton.button));
  return 0;
}

}  // namespace

void StartPadPressWatch() {
  for (Uint32 type : kJoystickEvents) SDL_EventState(type, SDL_ENABLE);
  SDL_EventState(SDL_CONTROLLERBUTTONDOWN, SDL_ENABLE);
  SDL_AddEventWatch(&NotePress, nullptr);
}

void StopPadPressWatch() {
  SDL_DelEventWatch(&NotePress, nullptr);
  DropQueuedPadEvents();
}

void DropQueuedPadEvents() {
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBUTTONUP);
  SDL_FlushEvent(SDL_CONTROLLERBUTTONDOWN);
}
