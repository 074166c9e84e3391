// SDL game-controller readings to the XInput ranges.
#include "Platform/Pads/SDL2/PadConversion.h"

#include "Platform/Pads/Pads.h"

#include <SDL.h>

#include <algorithm>

// SDL_GameControllerGetAxis yields 16-bit values, so those pass unchanged; the clamp only bounds
// wider ints.
std::int16_t ThumbXFromController(int axisValue) {
  return static_cast<std::int16_t>(std::clamp(axisValue, -32768, 32767));
}

// Negating -32768 gives 32768, which does not fit in int16, so the clamp turns it into 32767; the
// other end maps 32767 to -32767, so fully down never reads -32768.
std::int16_t ThumbYFromController(int axisValue) {
  return static_cast<std::int16_t>(std::clamp(-axisValue, -32768, 32767));
}

std::uint8_t TriggerByteFromController(int axisValue) {
  // Integer scaling truncates, so 255 needs the full 32767 and 32766 already reads 254.
  const int travel = std::clamp(axisValue, 0, 32767);
  // The largest product, 32767 * 255 = 8355585, fits in an int; a half pull of 16384 gives 4177920
  // / 32767 = 127.
  return static_cast<std::uint8_t>(travel * 255 / 32767);
}

std::uint16_t ButtonBitFromController(int button) {
  // SDL buttons that have no case here give 0, so OR-ing the result into wButtons leaves the bits
  // unchanged; no case produces the bits 0x0400 or 0x0800.
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return XINPUT_GAMEPAD_A;
    case SDL_CONTROLLER_BUTTON_B: return XINPUT_GAMEPAD_B;
    case SDL_CONTROLLER_BUTTON_X: return XINPUT_GAMEPAD_X;
    case SDL_CONTROLLER_BUTTON_Y: return XINPUT_GAMEPAD_Y;
    case SDL_CONTROLLER_BUTTON_BACK: return XINPUT_GAMEPAD_BACK;
    case SDL_CONTROLLER_BUTTON_START: return XINPUT_GAMEPAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return XINPUT_GAMEPAD_LEFT_THUMB;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return XINPUT_GAMEPAD_RIGHT_THUMB;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return XINPUT_GAMEPAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return XINPUT_GAMEPAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return XINPUT_GAMEPAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return XINPUT_GAMEPAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return XINPUT_GAMEPAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return XINPUT_GAMEPAD_DPAD_RIGHT;
    default: return 0;
  }
}
