// Platform-internal: how the pump writes the virtual-key state that KeyboardState.h reads.
#pragma once

#include <cstdint>

// Marks a virtual key down or up. A press that is not an auto-repeat flips the toggle bit and is
// kept for the next GetKeyboardState. Keeping VK_SHIFT, VK_CONTROL and VK_MENU as "either side
// down" is done here too.
void SetVirtualKeyDown(std::uint8_t virtualKey, bool down, bool autoRepeat);

// Clears the down bit of every key and mouse button and drops the kept presses (focus loss);
// toggle bits stay.
void ReleaseAllVirtualKeys();
