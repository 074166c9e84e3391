// The keyboard record: polling the key-state array and the held and pressed tests.
#include "Input/Keyboard.h"

#include <cstring>

#include "Input/DeviceSources.h"

namespace {

constexpr std::uint8_t kThreshold = 16;
constexpr unsigned kTrackedKeys = 255;  // keys 0 to 254 keep a previous state
constexpr unsigned kFirstComparedKey = 6;

}  // namespace

void Keyboard::Poll() {
  // Copies the last read before reading anew; only keys 0 to 254 are copied and tested.
  std::memcpy(ucPrevious_, ucCurrent_, kTrackedKeys);
  GetDeviceSources().getKeyboardState(ucCurrent_);
}

bool Keyboard::IsKeyDown(std::uint8_t key) const {
  if (key >= kTrackedKeys) return false;
  // True when the key is down in both this poll and the previous one, so a key counts as held only
  // from its second poll on.
  return ucCurrent_[key] > kThreshold && ucPrevious_[key] > kThreshold;
}

bool Keyboard::IsKeyTriggered(std::uint8_t key) const {
  if (key >= kTrackedKeys) return false;
  // True only on the first poll that sees a press: down now and not down in the previous poll.
  return ucCurrent_[key] > kThreshold && ucPrevious_[key] < kThreshold;
}

// out needs room for up to 255 keys, one for each tracked key that is held.
std::uint32_t Keyboard::GetHeldKeys(std::uint8_t* out) const {
  if (out == nullptr) return 0;
  std::uint32_t count = 0;
  for (unsigned key = 0; key < kTrackedKeys; ++key) {
    if (IsKeyDown(static_cast<std::uint8_t>(key))) out[count++] = static_cast<std::uint8_t>(key);
  }
  return count;
}

bool Keyboard::HasChanged() const {
  // Compares keys 6 to 254 byte for byte (249 bytes), so a change in keys 0 to 5 alone does not
  // count.
  return std::memcmp(ucCurrent_ + kFirstComparedKey, ucPrevious_ + kFirstComparedKey,
                     kTrackedKeys - kFirstComparedKey) != 0;
}
