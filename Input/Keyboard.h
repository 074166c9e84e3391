// The keyboard record: the virtual-key state of the latest poll and of the poll before.
#pragma once

#include <cstdint>

// A plain value: copying it copies the whole state. A key byte counts as down above 16 and as
// up below 16 (the platform gives 0x00, 0x01, 0x80 or 0x81).
class Keyboard {
 public:
  // Keeps the current state of keys 0 to 254 as the previous one and reads the key-state array.
  void Poll();

  // True when the key was down at the latest poll and at the one before (held). False for 255,
  // which keeps no previous state.
  bool IsKeyDown(std::uint8_t key) const;

  // True when the key went down at the latest poll. False for 255.
  bool IsKeyTriggered(std::uint8_t key) const;

  // Writes every held key (IsKeyDown), 0 to 254 in ascending order, to `out` (room for 255) and
  // returns how many; 0 for a null `out`.
  std::uint32_t GetHeldKeys(std::uint8_t* out) const;

  // True when any of keys 6 to 254 changed at the latest poll (the mouse-button codes 1 to 5 do not count).
  bool HasChanged() const;

 private:
  std::uint8_t ucCurrent_[256] = {};  // as the platform's GetKeyboardState fills it
  std::uint8_t ucPrevious_[255] = {};
};
