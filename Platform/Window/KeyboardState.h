// The 256-byte virtual-key state the pump keeps from key and mouse-button events.
#pragma once

#include <cstdint>

// Copies the state of all 256 virtual keys into `state`: bit 7 (0x80) set while the key is
// down, bit 0 flipped by every press. The pump updates it as it takes key events and clears
// every down bit when a window loses the focus, so a key released elsewhere is not stuck.
// A key pressed since the previous call reads down in this one even if it has been let go
// since, and up in the next: a tap between two reads is seen by exactly one of them (a press
// before a focus loss is dropped with the rest). Returns false (and writes nothing, keeping the
// presses for the next call) for a null `state`.
bool GetKeyboardState(std::uint8_t* state);

// The state byte of one virtual key as it stands now (0x80 down, 0x01 toggle), with no kept
// press; 0 for codes outside 0..255.
std::uint8_t GetVirtualKeyState(int virtualKey);

// True while the virtual key is down now; false for codes outside 0..255.
bool IsVirtualKeyDown(int virtualKey);
