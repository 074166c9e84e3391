// Platform-internal: SDL game-controller readings to the XInput ranges of Pads.h.
#pragma once

#include <cstdint>

// A stick's x axis as read (SDL and XInput share the range and the direction).
std::int16_t ThumbXFromController(int axisValue);

// A stick's y axis turned from SDL's "down is positive" to "up is positive"; SDL's -32768
// (fully up) becomes 32767 so that the centre stays at 0.
std::int16_t ThumbYFromController(int axisValue);

// A trigger axis (0 released to 32767 fully pulled) as a byte that reads 255 only at full
// travel; negative readings count as released.
std::uint8_t TriggerByteFromController(int axisValue);

// The XInput button bit of an SDL game-controller button number; 0 for buttons XInput does not
// report (guide, paddles, touchpad, misc).
std::uint16_t ButtonBitFromController(int button);
