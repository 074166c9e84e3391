// Platform-internal: SDL keys to Windows virtual-key codes.
#pragma once

#include <SDL.h>

#include <cstdint>

// The virtual key of an SDL key: the layout's meaning first (letters, digits, punctuation as
// typed), the physical key for letters and digits whose layout gives no Latin character.
// Left and right modifiers give their sided codes (VK_LSHIFT ...). Returns 0 for keys without one.
std::uint8_t VirtualKeyFromSdl(const SDL_Keysym& key);

// The generic code a key message carries for a sided modifier (VK_LCONTROL -> VK_CONTROL);
// every other code is returned unchanged.
std::uint8_t MessageVirtualKey(std::uint8_t virtualKey);

// True for the keys that Windows flags as extended in bit 24 of a key message's lParam.
bool IsExtendedKey(const SDL_Keysym& key);
