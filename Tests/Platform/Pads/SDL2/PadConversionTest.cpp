// Controller readings to XInput ranges: stick direction, trigger bytes and button bits.
#include "Platform/Pads/Pads.h"
#include "Platform/Pads/SDL2/PadConversion.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The Y cases expect the sign turned over, so a stick pushed up (negative in SDL) reads positive;
// -32768 has no negation in int16 and is expected as 32767, the same as -32767. X is expected
// unchanged.
TEST(PadConversionTest, StickYIsTurnedUpPositiveAndKeepsItsCentre) {
  struct Case {
    int sdl;
    std::int16_t y;
  };
  const Case cases[] = {{0, 0}, {-32768, 32767}, {-32767, 32767}, {32767, -32767}, {-100, 100}, {9000, -9000}};
  for (const Case& c : cases) {
    EXPECT_EQ(ThumbYFromController(c.sdl), c.y) << c.sdl;
    EXPECT_EQ(ThumbXFromController(c.sdl), c.sdl) << c.sdl;
  }
}

// Every case fits a scale by 255/32767 rounded down: 32766 gives 254.99 and reads 254, 32639 gives
// 254.004, 16383 gives 127.49 and 1 gives 0.008. Only 32767 reaches 255, and negative travel is
// expected as 0.
TEST(PadConversionTest, OnlyFullTriggerTravelReads255) {
  struct Case {
    int travel;
    std::uint8_t byte;
  };
  const Case cases[] = {{32767, 255}, {32766, 254}, {32639, 254}, {16383, 127}, {1, 0}, {0, 0}, {-32768, 0}};
  for (const Case& c : cases) EXPECT_EQ(TriggerByteFromController(c.travel), c.byte) << c.travel;
}

TEST(PadConversionTest, ButtonsMapToTheirXInputBitsAndExtrasToNone) {
  struct Case {
    int button;
    std::uint16_t bit;
  };
  // The fourteen buttons with an XInput counterpart each map to one bit; guide, misc, paddle,
  // touchpad and the out-of-range -1 are expected to give 0, so they add nothing to wButtons.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
      {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
      {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
      {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
      {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
      {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
      {SDL_CONTROLLER_BUTTON_MISC1, 0},
      {SDL_CONTROLLER_BUTTON_PADDLE1, 0},
      {SDL_CONTROLLER_BUTTON_TOUCHPAD, 0},
      {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonBitFromController(c.button), c.bit) << c.button;
}

}  // namespace
