// The keyboard record over a fake key-state array: held and pressed tests, changes, held keys.
#include "Input/Keyboard.h"

#include "FakeDevices.h"
#include "Platform/Window/VirtualKeys.h"

#include <gtest/gtest.h>

namespace input_test {
namespace {

using KeyboardTest = FakeDevicesTest;

// A fresh Keyboard has no previous poll, so a key found down at its first poll counts as triggered
// but not yet down. From the second poll on it is down and no longer triggered, and a release
// clears both.
TEST_F(KeyboardTest, AKeyIsTriggeredAtTheFirstPollAndHeldFromTheSecond) {
  Keyboard keyboard;
  SetKey(VK_A, true);
  keyboard.Poll();
  EXPECT_TRUE(keyboard.IsKeyTriggered(VK_A));
  EXPECT_FALSE(keyboard.IsKeyDown(VK_A));
  for (int poll = 2; poll <= 3; ++poll) {
    keyboard.Poll();
    EXPECT_FALSE(keyboard.IsKeyTriggered(VK_A)) << poll;
    EXPECT_TRUE(keyboard.IsKeyDown(VK_A)) << poll;
  }
  SetKey(VK_A, false);
  keyboard.Poll();
  EXPECT_FALSE(keyboard.IsKeyTriggered(VK_A));
  EXPECT_FALSE(keyboard.IsKeyDown(VK_A));
}

TEST_F(KeyboardTest, APressAndReleaseBetweenPollsIsNotSeen) {
  Keyboard keyboard;
  keyboard.Poll();
  // The fake state changes twice between polls, so the second poll reads the same released byte as
  // the first and records no change.
  SetKey(VK_SPACE, true);
  SetKey(VK_SPACE, false);
  keyboard.Poll();
  EXPECT_FALSE(keyboard.IsKeyTriggered(VK_SPACE));
  EXPECT_FALSE(keyboard.HasChanged());
}

TEST_F(KeyboardTest, OnlyBytesAbove16CountAsDown) {
  struct Case {
    std::uint8_t byte;
    bool down;
  };
  // The cases show that a byte with its top bit set (0x80, 0x81) reads as down, while 0x01 alone
  // does not. Each case takes a fresh Keyboard, so the first poll tests triggering and the second
  // tests holding.
  const Case cases[] = {{0x00, false}, {0x01, false}, {0x80, true}, {0x81, true}};
  for (const Case& c : cases) {
    Keyboard keyboard;
    Fake().keys[VK_RETURN] = c.byte;
    keyboard.Poll();
    EXPECT_EQ(keyboard.IsKeyTriggered(VK_RETURN), c.down) << int(c.byte);
    keyboard.Poll();
    EXPECT_EQ(keyboard.IsKeyDown(VK_RETURN), c.down) << int(c.byte);
  }
}

TEST_F(KeyboardTest, ChangesAmongKeys0To5And255DoNotCount) {
  struct Case {
    std::uint8_t key;
    bool counts;
  };
  // clang-format off
  const Case cases[] = {{0, false}, {VK_LBUTTON, false}, {VK_RBUTTON, false}, {VK_MBUTTON, false},
                        {VK_XBUTTON1, false}, {VK_XBUTTON2, true}, {VK_A, true}, {254, true}, {255, false}};
  // clang-format on
  for (const Case& c : cases) {
    Keyboard keyboard;
    // The fake key array outlives each iteration, so it is cleared here to leave only this case's
    // key down.
    Fake().keys = {};
    keyboard.Poll();
    Fake().keys[c.key] = 0x80;
    keyboard.Poll();
    // A newly pressed key 0, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1 or 255 leaves
    // HasChanged false, while VK_XBUTTON2, VK_A and 254 set it. Either way, the next poll with
    // nothing new clears it.
    EXPECT_EQ(keyboard.HasChanged(), c.counts) << "key " << int(c.key);
    keyboard.Poll();
    EXPECT_FALSE(keyboard.HasChanged()) << "key " << int(c.key) << " held unchanged";
  }
}

TEST_F(KeyboardTest, HeldKeysComeInAscendingOrderAndNothingIsWrittenWhenNoneIsHeld) {
  Keyboard keyboard;
  std::uint8_t out[255];
  // The 0xEE fill shows whether GetHeldKeys wrote anything; with nothing held, the first byte
  // keeps it.
  std::memset(out, 0xEE, sizeof out);
  keyboard.Poll();
  EXPECT_EQ(keyboard.GetHeldKeys(out), 0u);
  EXPECT_EQ(out[0], 0xEE);
  EXPECT_EQ(keyboard.GetHeldKeys(nullptr), 0u);

  SetKey(VK_RCONTROL, true);
  SetKey(VK_LBUTTON, true);
  SetKey('Z', true);
  SetKey(254, true);
  keyboard.Poll();
  // Keys are reported only once held, that is from the second poll. The expected order is
  // ascending key code (VK_LBUTTON, 'Z', VK_RCONTROL, 254), not the order in which they were set.
  EXPECT_EQ(keyboard.GetHeldKeys(out), 0u) << "pressed, not yet held";
  keyboard.Poll();
  ASSERT_EQ(keyboard.GetHeldKeys(out), 4u);
  EXPECT_EQ(out[0], VK_LBUTTON);
  EXPECT_EQ(out[1], 'Z');
  EXPECT_EQ(out[2], VK_RCONTROL);
  EXPECT_EQ(out[3], 254);
  // A null output array yields zero even with four keys held.
  EXPECT_EQ(keyboard.GetHeldKeys(nullptr), 0u);
}

TEST_F(KeyboardTest, Key255IsNeverDownOrTriggered) {
  Keyboard keyboard;
  SetKey(255, true);
  keyboard.Poll();
  EXPECT_FALSE(keyboard.IsKeyTriggered(255));
  keyboard.Poll();
  EXPECT_FALSE(keyboard.IsKeyDown(255));
  std::uint8_t out[255];
  EXPECT_EQ(keyboard.GetHeldKeys(out), 0u);
}

TEST_F(KeyboardTest, ACopyKeepsItsStateWhenTheOriginalPollsAgain) {
  Keyboard keyboard;
  SetKey(VK_ESCAPE, true);
  keyboard.Poll();
  const Keyboard copy = keyboard;
  SetKey(VK_ESCAPE, false);
  keyboard.Poll();
  EXPECT_TRUE(copy.IsKeyTriggered(VK_ESCAPE));
  EXPECT_FALSE(keyboard.IsKeyTriggered(VK_ESCAPE));
}

}  // namespace
}  // namespace input_test
