// Key events: virtual-key codes, the key-state array, key message packing and focus loss.
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/VirtualKeys.h"

#include "WindowFixture.h"

#include <array>
#include <utility>
#include <vector>

namespace window_test {
namespace {

using KeyboardStateTest = WindowFixture;

// The lParam bits that every WM_KEYUP carries: bit 30 (the key was down) and bit 31 (the key is
// being released).
constexpr LPARAM kUpBits = (1LL << 30) | (1LL << 31);
// The lParam bit 24 flag for extended keys, here the arrows, right Ctrl and Alt, keypad Enter and
// divide, Delete and Page Up.
constexpr LPARAM kExtended = 1LL << 24;

// One key's expectations: for Ctrl, Shift and Alt, stateKey is the left or right code and
// messageKey is the generic one; for every other key the two are equal.
struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  std::uint8_t stateKey;    // the byte that must read down
  std::uint8_t messageKey;  // wParam of WM_KEYDOWN
  // Whether the extended bit is set in the lParam of both the down and the up message.
  bool extended;
};

// Enter and keypad Enter share one code and differ only by the extended bit; right Shift is not
// extended, while right Ctrl and right Alt are.
const KeyCase kKeys[] = {
    {SDLK_a, SDL_SCANCODE_A, 0x41, 0x41, false},
    {SDLK_z, SDL_SCANCODE_Z, 0x5A, 0x5A, false},
    {SDLK_w, SDL_SCANCODE_W, 0x57, 0x57, false},
    {SDLK_0, SDL_SCANCODE_0, 0x30, 0x30, false},
    {SDLK_9, SDL_SCANCODE_9, 0x39, 0x39, false},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B, 0x1B, false},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D, 0x0D, false},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D, 0x0D, true},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20, 0x20, false},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25, 0x25, true},
    {SDLK_UP, SDL_SCANCODE_UP, 0x26, 0x26, true},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0x27, 0x27, true},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28, 0x28, true},
    {SDLK_TAB, SDL_SCANCODE_TAB, 0x09, 0x09, false},
    {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08, 0x08, false},
    {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0xA2, 0x11, false},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0xA3, 0x11, true},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0xA0, 0x10, false},
    {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0xA1, 0x10, false},
    {SDLK_LALT, SDL_SCANCODE_LALT, 0xA4, 0x12, false},
    {SDLK_RALT, SDL_SCANCODE_RALT, 0xA5, 0x12, true},
    {SDLK_F1, SDL_SCANCODE_F1, 0x70, 0x70, false},
    {SDLK_F12, SDL_SCANCODE_F12, 0x7B, 0x7B, false},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60, 0x60, false},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69, 0x69, false},
    {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0x6A, 0x6A, false},
    {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B, 0x6B, false},
    {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D, 0x6D, false},
    {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E, 0x6E, false},
    {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F, 0x6F, true},
    {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 0xBA, 0xBA, false},
    {SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0xBB, 0xBB, false},
    {SDLK_COMMA, SDL_SCANCODE_COMMA, 0xBC, 0xBC, false},
    {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD, 0xBD, false},
    {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE, 0xBE, false},
    {SDLK_SLASH, SDL_SCANCODE_SLASH, 0xBF, 0xBF, false},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 0xC0, 0xC0, false},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0xDB, 0xDB, false},
    {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 0xDC, 0xDC, false},
    {SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0xDD, 0xDD, false},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, 0xDE, 0xDE, false},
    {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E, 0x2E, true},
    {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0x21, 0x21, true},
    // A layout whose letter keys type no Latin letter: the physical key decides.
    {0x0444 /* Cyrillic ef */, SDL_SCANCODE_A, 0x41, 0x41, false},
};

// The press must give WM_KEYDOWN to window_ with a repeat count of 1 and must put both the side
// code and the generic code down; the release gives WM_KEYUP with the up bits and clears both.
TEST_F(KeyboardStateTest, EachKeyGivesItsVirtualKeyInTheMessageAndTheStateArray) {
  for (const KeyCase& key : kKeys) {
    // The keycode is printed in hex, so the failing key can be found in the table.
    SCOPED_TRACE(testing::Message() << "SDL key 0x" << std::hex << key.sym);
    PushKey(true, key.sym, key.scancode);
    MSG down = Turn();
    EXPECT_EQ(down.hwnd, window_);
    EXPECT_EQ(down.message, WM_KEYDOWN);
    EXPECT_EQ(down.wParam, key.messageKey);
    EXPECT_EQ(down.lParam, 1 | (key.extended ? kExtended : 0));
    EXPECT_TRUE(IsVirtualKeyDown(key.stateKey));
    EXPECT_EQ(GetVirtualKeyState(key.stateKey) & 0x80, 0x80);
    EXPECT_TRUE(IsVirtualKeyDown(key.messageKey));

    PushKey(false, key.sym, key.scancode);
    MSG up = Turn();
    EXPECT_EQ(up.message, WM_KEYUP);
    EXPECT_EQ(up.wParam, key.messageKey);
    EXPECT_EQ(up.lParam, 1 | kUpBits | (key.extended ? kExtended : 0));
    EXPECT_FALSE(IsVirtualKeyDown(key.stateKey));
    EXPECT_FALSE(IsVirtualKeyDown(key.messageKey));
  }
}

// All three events are queued before any is taken, and the three Turn calls take them in order.
TEST_F(KeyboardStateTest, GenericControlStaysDownWhileEitherSideIs) {
  PushKey(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  PushKey(true, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
  PushKey(false, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  Turn();
  Turn();
  Turn();
  EXPECT_FALSE(IsVirtualKeyDown(VK_LCONTROL));
  EXPECT_TRUE(IsVirtualKeyDown(VK_RCONTROL));
  // The generic code stays down while either side is down, even after the left side was let go.
  EXPECT_TRUE(IsVirtualKeyDown(VK_CONTROL));
  PushKey(false, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
  Turn();
  EXPECT_FALSE(IsVirtualKeyDown(VK_CONTROL));
}

// Pushing only queues an event; the state changes only when Turn takes it.
TEST_F(KeyboardStateTest, StateIsUpdatedAsEachEventIsTakenNotBefore) {
  PushKey(true, SDLK_SPACE, SDL_SCANCODE_SPACE);
  PushKey(false, SDLK_SPACE, SDL_SCANCODE_SPACE);
  EXPECT_FALSE(IsVirtualKeyDown(VK_SPACE));
  Turn();
  EXPECT_TRUE(IsVirtualKeyDown(VK_SPACE));
  Turn();
  EXPECT_FALSE(IsVirtualKeyDown(VK_SPACE));
}

TEST_F(KeyboardStateTest, AutoRepeatSetsThePreviousStateBitAndKeepsTheToggle) {
  PushKey(true, SDLK_a, SDL_SCANCODE_A);
  PushKey(true, SDLK_a, SDL_SCANCODE_A, /*repeat=*/true);
  // The first press carries only the repeat count, and its byte reads 0x81: down, with the toggle
  // bit set.
  EXPECT_EQ(Turn().lParam, 1);
  EXPECT_EQ(GetVirtualKeyState('A'), 0x81);
  MSG repeat = Turn();
  EXPECT_EQ(repeat.message, WM_KEYDOWN);
  // The repeat adds bit 30 (already down) and leaves the byte at 0x81.
  EXPECT_EQ(repeat.lParam, 1 | (1LL << 30));
  EXPECT_EQ(GetVirtualKeyState('A'), 0x81) << "a repeat is not a new press";

  PushKey(false, SDLK_a, SDL_SCANCODE_A);
  Turn();
  EXPECT_EQ(GetVirtualKeyState('A'), 0x01) << "released, toggle bit left from the press";
  PushKey(true, SDLK_a, SDL_SCANCODE_A);
  Turn();
  EXPECT_EQ(GetVirtualKeyState('A'), 0x80) << "the second press flips the toggle back";
}

TEST_F(KeyboardStateTest, FocusLossReleasesEveryKeyAndButton) {
  PushKey(true, SDLK_w, SDL_SCANCODE_W);
  PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  // The left mouse button is kept in the same state array, as VK_LBUTTON.
  PushButton(true, SDL_BUTTON_LEFT, 5, 5);
  for (int i = 0; i < 3; ++i) Turn();
  ASSERT_TRUE(IsVirtualKeyDown('W'));
  ASSERT_TRUE(IsVirtualKeyDown(VK_SHIFT));
  ASSERT_TRUE(IsVirtualKeyDown(VK_LBUTTON));

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Focus loss arrives as WM_ACTIVATE, and by then none of the 256 bytes may keep its down bit,
  // the mouse button included.
  EXPECT_EQ(Turn().message, WM_ACTIVATE);
  std::array<std::uint8_t, 256> state{};
  ASSERT_TRUE(GetKeyboardState(state.data()));
  for (int vk = 0; vk < 256; ++vk) {
    EXPECT_EQ(state[vk] & 0x80, 0) << "virtual key " << vk;
  }
}

TEST_F(KeyboardStateTest, GetKeyboardStateCopiesAllBytes) {
  PushKey(true, SDLK_F5, SDL_SCANCODE_F5);
  PushKey(true, SDLK_KP_5, SDL_SCANCODE_KP_5);
  Turn();
  Turn();
  std::array<std::uint8_t, 256> state;
  // 0xEE in every byte reveals any byte that GetKeyboardState does not overwrite.
  state.fill(0xEE);
  ASSERT_TRUE(GetKeyboardState(state.data()));
  for (int vk = 0; vk < 256; ++vk) {
    // F5 and keypad 5 read 0x81, pressed and toggled once; every other byte must have been written
    // as 0.
    const bool down = vk == 0x74 || vk == 0x65;
    EXPECT_EQ(state[vk], down ? 0x81 : 0x00) << "virtual key " << vk;
  }
  EXPECT_FALSE(GetKeyboardState(nullptr));
}

// What two reads of the state array give for the key events taken before the first of them.
struct ReadCase {
  const char* what;
  std::vector<std::pair<bool, bool>> events;  // (down, auto-repeat) of Space, in order
  // The expected bytes are XORed with the toggle bit found before the events, so they read as if
  // the toggle started at 0.
  std::uint8_t first, second;                 // the byte of VK_SPACE at each read
};

// clang-format off
const ReadCase kReads[] = {
    {"a tap",                              {{true, false}, {false, false}},                             0x81, 0x01},
    {"two taps: one press seen",           {{true, false}, {false, false}, {true, false}, {false, false}}, 0x80, 0x00},
    {"a press still held",                 {{true, false}},                                             0x81, 0x81},
    {"a press, its auto-repeats, let go",  {{true, false}, {true, true}, {true, true}, {false, false}},   0x81, 0x01},
    {"no press",                           {},                                                          0x00, 0x00},
};
// clang-format on

TEST_F(KeyboardStateTest, AKeyPressedSinceTheLastReadReadsDownOnceEvenIfLetGo) {
  // The cases share one state array and run in order; a press since the last read shows down at
  // the next read even if let go, so a tap gives 0x81 then 0x01, while two taps flip the toggle
  // twice and give 0x80 then 0x00.
  std::array<std::uint8_t, 256> state{};
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(GetKeyboardState(state.data()));  // starts from a read that has seen everything
    // Only the toggle bit is kept, so the XOR below removes the parity left by earlier cases.
    const std::uint8_t before = GetVirtualKeyState(VK_SPACE) & 0x01;
    for (const auto& [down, repeat] : c.events) PushKey(down, SDLK_SPACE, SDL_SCANCODE_SPACE, repeat);
    // Turn returns message 0 once the queue is empty, so this takes every queued event.
    while (Turn().message != 0) {
    }
    ASSERT_TRUE(GetKeyboardState(state.data()));
    EXPECT_EQ(state[VK_SPACE] ^ before, c.first);
    ASSERT_TRUE(GetKeyboardState(state.data()));
    EXPECT_EQ(state[VK_SPACE] ^ before, c.second);
    // The queries of one key tell how it stands now.
    EXPECT_EQ(IsVirtualKeyDown(VK_SPACE), (c.second & 0x80) != 0);
    // Space is released before the next case, so that case starts with the key up, also after the
    // held case.
    PushKey(false, SDLK_SPACE, SDL_SCANCODE_SPACE);
    Turn();
  }
}

TEST_F(KeyboardStateTest, ATapOfOneSideOfAModifierReadsBothCodesDownOnce) {
  PushKey(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
  PushKey(false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
  Turn();
  Turn();
  std::array<std::uint8_t, 256> state{};
  // A null buffer fails and keeps the recorded press for the next real read.
  EXPECT_FALSE(GetKeyboardState(nullptr)) << "keeps the press for the next read";
  ASSERT_TRUE(GetKeyboardState(state.data()));
  // The tap shows on the right code and on the generic one, and never on the left code.
  EXPECT_EQ(state[VK_RSHIFT], 0x81);
  EXPECT_EQ(state[VK_SHIFT], 0x81);
  EXPECT_EQ(state[VK_LSHIFT], 0x00);
  ASSERT_TRUE(GetKeyboardState(state.data()));
  // The second read has only the toggle bits: the press was reported once.
  EXPECT_EQ(state[VK_RSHIFT], 0x01);
  EXPECT_EQ(state[VK_SHIFT], 0x01);
}

TEST_F(KeyboardStateTest, QueriesOutsideTheArrayReadUp) {
  // Codes outside 0–255 read as up rather than indexing past the array.
  EXPECT_EQ(GetVirtualKeyState(-1), 0);
  EXPECT_EQ(GetVirtualKeyState(256), 0);
  EXPECT_FALSE(IsVirtualKeyDown(1000));
}

TEST_F(KeyboardStateTest, KeysWithoutAVirtualKeyGiveNoMessage) {
  // A media key with no virtual-key code yields no message (Turn gives message 0) and leaves every
  // byte of the state at zero.
  PushKey(true, SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY);
  EXPECT_EQ(Turn().message, 0u);
  std::array<std::uint8_t, 256> state{};
  ASSERT_TRUE(GetKeyboardState(state.data()));
  for (std::uint8_t byte : state) EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace window_test
