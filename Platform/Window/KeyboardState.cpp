// The virtual-key state array: written by the pump, read by the engine's keyboard.
#include "Platform/Window/KeyboardState.h"

#include "Platform/Window/SDL2/KeyStateWriter.h"
#include "Platform/Window/VirtualKeys.h"

#include <array>
#include <cstring>

namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr std::uint8_t kToggle = 0x01;

std::array<std::uint8_t, 256> gKeys{};
// Keys pressed since the last GetKeyboardState: that read shows them down even if they are up
// again by then, so a tap shorter than the time between two reads is still seen once.
std::array<bool, 256> gUnread{};

// The generic modifier is down while either of its sides is.
void UpdateGeneric(std::uint8_t generic, std::uint8_t left, std::uint8_t right) {
  const bool down = ((gKeys[left] | gKeys[right]) & kDown) != 0;
  gKeys[generic] = static_cast<std::uint8_t>((gKeys[generic] & ~kDown) | (down ? kDown : 0));
}

}  // namespace

void SetVirtualKeyDown(std::uint8_t virtualKey, bool down, bool autoRepeat) {
  std::uint8_t& state = gKeys[virtualKey];
  const bool press = down && (state & kDown) == 0 && !autoRepeat;
  if (press) {
    state ^= kToggle;
    gUnread[virtualKey] = true;
  }
  state = static_cast<std::uint8_t>(down ? (state | kDown) : (state & ~kDown));

  if (virtualKey < VK_LSHIFT || virtualKey > VK_RMENU) return;
  // A sided modifier also drives its generic code: down while either side is, toggled by a
  // press of either side.
  const std::uint8_t generic = virtualKey <= VK_RSHIFT ? VK_SHIFT : virtualKey <= VK_RCONTROL ? VK_CONTROL : VK_MENU;
  const std::uint8_t left = virtualKey <= VK_RSHIFT ? VK_LSHIFT : virtualKey <= VK_RCONTROL ? VK_LCONTROL : VK_LMENU;
  UpdateGeneric(generic, left, static_cast<std::uint8_t>(left + 1));
  if (press) {
    gKeys[generic] ^= kToggle;
    gUnread[generic] = true;
  }
}

void ReleaseAllVirtualKeys() {
  for (std::uint8_t& state : gKeys) state &= static_cast<std::uint8_t>(~kDown);
  // A press made before the focus went is dropped too: what went up elsewhere must read up.
  gUnread.fill(false);
}

bool GetKeyboardState(std::uint8_t* state) {
  if (state == nullptr) return false;
  std::memcpy(state, gKeys.data(), gKeys.size());
  for (std::size_t key = 0; key < gUnread.size(); ++key) {
    if (gUnread[key]) state[key] |= kDown;
  }
  gUnread.fill(false);
  return true;
}

std::uint8_t GetVirtualKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return gKeys[static_cast<std::size_t>(virtualKey)];
}

bool IsVirtualKeyDown(int virtualKey) { return (GetVirtualKeyState(virtualKey) & kDown) != 0; }
