// Pads and the hub over a fake pad source: dead zones, triggers, buttons, activity, vibration.
#include "Input/XboxControllerHub.h"
#include "Input/XboxPad.h"

#include "FakeDevices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace input_test {
namespace {

using XboxPadTest = FakeDevicesTest;

// A pad state carrying the given button mask.
XINPUT_GAMEPAD Buttons(std::uint16_t buttons) {
  XINPUT_GAMEPAD pad;
  pad.wButtons = buttons;
  return pad;
}

// The left threshold lies between 7849 and 7850 and the right between 8689 and 8690. The diagonal
// cases show the stick's magnitude is tested, not each axis: 2 x 5551^2 exceeds 7850^2 though 5551
// alone is below 7849. Readings are the raw value over 32767 with no dead-zone offset: 7850 /
// 32767 ≈ 0.23957, and -32768 gives -1.00003 because nothing clamps it.
TEST_F(XboxPadTest, DeadZoneBoundariesAndScaling) {
  struct Case {
    bool left;
    std::int16_t x;
    std::int16_t y;
    bool live;
    float readX;
    float readY;
  };
  // clang-format off
  const Case cases[] = {
      {true, 7849, 0, false, 0.0f, 0.0f},
      {true, 7850, 0, true, 0.23957f, 0.0f},
      {true, 0, -7850, true, 0.0f, -0.23957f},
      {true, 5550, 5550, false, 0.0f, 0.0f},  // 2 x 5550^2 is just inside
      {true, 5551, 5551, true, 0.16941f, 0.16941f},
      {true, -32768, 32767, true, -1.00003f, 1.0f},
      {false, 8689, 0, false, 0.0f, 0.0f},
      {false, 8690, 0, true, 0.26521f, 0.0f},
      {false, 0, 8689, false, 0.0f, 0.0f},
      {false, -20000, 9000, true, -0.61037f, 0.27467f},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.left ? "left " : "right ") << c.x << ", " << c.y);
    // A fresh hub per case keeps no earlier reading, and only the tested stick's fields are set on
    // the pad state.
    XboxControllerHub hub;
    XINPUT_GAMEPAD pad;
    (c.left ? pad.sThumbLX : pad.sThumbRX) = c.x;
    (c.left ? pad.sThumbLY : pad.sThumbRY) = c.y;
    SetPad(0, pad);
    hub.Update();
    EXPECT_EQ(c.left ? hub.GetLeftStickX(0) != 0 || hub.GetLeftStickY(0) != 0
                     : hub.GetRightStickX(0) != 0 || hub.GetRightStickY(0) != 0,
              c.live);
    EXPECT_NEAR(c.left ? hub.GetLeftStickX(0) : hub.GetRightStickX(0), c.readX, 1e-4);
    EXPECT_NEAR(c.left ? hub.GetLeftStickY(0) : hub.GetRightStickY(0), c.readY, 1e-4);
    // A live stick must not leak into the other stick's reading.
    EXPECT_FLOAT_EQ(c.left ? hub.GetRightStickX(0) : hub.GetLeftStickX(0), 0.0f) << "the other stick rests";
  }
}

TEST_F(XboxPadTest, StickLiveFlagsFollowTheDeadZone) {
  XboxPad pad;
  pad.SetIndex(0);
  XINPUT_GAMEPAD state;
  state.sThumbLX = 7850;
  state.sThumbRY = 8689;
  SetPad(0, state);
  pad.Poll();
  EXPECT_TRUE(pad.IsLeftStickLive());
  EXPECT_FALSE(pad.IsRightStickLive());
  // The negative side uses the same threshold: -8690 is live and reads -8690 / 32767 ≈ -0.26521.
  state.sThumbRY = -8690;
  SetPad(0, state);
  pad.Poll();
  EXPECT_TRUE(pad.IsRightStickLive());
  EXPECT_NEAR(pad.GetRightStickY(), -0.26521f, 1e-4);
}

TEST_F(XboxPadTest, ATriggerCountsOnlyAtFullTravelAndTriggersOnce) {
  XboxControllerHub hub;
  XINPUT_GAMEPAD pad;
  // 254 is short of full travel, so the trigger reads 0.0 and is not triggered. Only 255 reads
  // 1.0, so the value is either 0 or 1.
  pad.bRightTrigger = 254;
  SetPad(1, pad);
  hub.Update();
  EXPECT_EQ(hub.GetRightTrigger(1), 0.0);
  EXPECT_FALSE(hub.IsRightTriggerTriggered(1));
  hub.Update();
  EXPECT_FALSE(hub.IsPadActive(1)) << "a trigger short of full travel keeps no pad active";

  pad.bRightTrigger = 255;
  SetPad(1, pad);
  hub.Update();
  EXPECT_EQ(hub.GetRightTrigger(1), 1.0);
  EXPECT_TRUE(hub.IsRightTriggerTriggered(1));
  EXPECT_FALSE(hub.IsLeftTriggerTriggered(1));
  hub.Update();
  EXPECT_EQ(hub.GetRightTrigger(1), 1.0);
  // Triggered holds only in the first frame at 255, as with buttons. Each trigger is tracked on
  // its own, so the left stays untriggered until it too reaches 255.
  EXPECT_FALSE(hub.IsRightTriggerTriggered(1)) << "the first frame at 255 only";
  EXPECT_TRUE(hub.IsPadActive(1)) << "a fully pulled trigger keeps the pad active";

  pad.bLeftTrigger = 255;
  SetPad(1, pad);
  hub.Update();
  EXPECT_TRUE(hub.IsLeftTriggerTriggered(1));
  EXPECT_EQ(hub.GetLeftTrigger(1), 1.0);
}

TEST_F(XboxPadTest, AButtonIsTriggeredInItsFirstFrameAndHeldAfter) {
  XboxControllerHub hub;
  // This Update, with slot 2 not yet set, gives the previous frame against which the press in the
  // next Update counts as triggered.
  hub.Update();
  SetPad(2, Buttons(XINPUT_GAMEPAD_A));
  hub.Update();
  EXPECT_TRUE(hub.IsPadActive(2));
  EXPECT_TRUE(hub.IsButtonTriggered(2, XINPUT_GAMEPAD_A));
  EXPECT_FALSE(hub.IsButtonDown(2, XINPUT_GAMEPAD_A));
  for (int frame = 0; frame < 3; ++frame) {
    hub.Update();
    EXPECT_TRUE(hub.IsPadActive(2));
    EXPECT_TRUE(hub.IsButtonDown(2, XINPUT_GAMEPAD_A));
    EXPECT_FALSE(hub.IsButtonTriggered(2, XINPUT_GAMEPAD_A));
  }
  EXPECT_FALSE(hub.IsPadActive(0));
  EXPECT_TRUE(hub.IsAnyPadActive());
}

TEST_F(XboxPadTest, HeldButtonsKeepAPadActiveExceptBack) {
  struct Case {
    std::uint16_t mask;
    bool keepsActive;
  };
  // clang-format off
  const Case cases[] = {
      {XINPUT_GAMEPAD_START, true},          {XINPUT_GAMEPAD_A, true},          {XINPUT_GAMEPAD_B, true},
      {XINPUT_GAMEPAD_X, true},              {XINPUT_GAMEPAD_Y, true},          {XINPUT_GAMEPAD_DPAD_UP, true},
      {XINPUT_GAMEPAD_DPAD_DOWN, true},      {XINPUT_GAMEPAD_DPAD_LEFT, true},  {XINPUT_GAMEPAD_DPAD_RIGHT, true},
      {XINPUT_GAMEPAD_LEFT_SHOULDER, true},  {XINPUT_GAMEPAD_RIGHT_SHOULDER, true},
      {XINPUT_GAMEPAD_LEFT_THUMB, true},     {XINPUT_GAMEPAD_RIGHT_THUMB, true},
      {XINPUT_GAMEPAD_BACK, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask 0x" << std::hex << c.mask);
    XboxControllerHub hub;
    SetPad(0, Buttons(0));
    // Two idle updates leave no change from the previous frame, so the hub starts inactive.
    hub.Update();
    hub.Update();
    EXPECT_FALSE(hub.IsAnyPadActive());
    SetPad(0, Buttons(c.mask));
    hub.Update();
    EXPECT_TRUE(hub.IsPadActive(0)) << "the frame it goes down";
    hub.Update();
    hub.Update();
    // Every mask makes the pad active in the frame the button goes down and in the frame it comes
    // up. In between, a held button keeps the pad active for every mask except
    // XINPUT_GAMEPAD_BACK.
    EXPECT_EQ(hub.IsPadActive(0), c.keepsActive) << "frames in between";
    SetPad(0, Buttons(0));
    hub.Update();
    EXPECT_TRUE(hub.IsPadActive(0)) << "the frame it comes up";
    hub.Update();
    EXPECT_FALSE(hub.IsPadActive(0));
  }
}

TEST_F(XboxPadTest, VibrationSpeedsAreClampedAndScaled) {
  struct Case {
    float left;
    float right;
    std::uint16_t low;
    std::uint16_t high;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Speeds are clamped to 0..1, with NaN giving 0, then scaled by 65535 with the fraction dropped:
  // 0.5 gives 32767, 0.25 gives 16383 and 0.75 gives 49151. Both 3.0 and +inf give 65535, and
  // negatives give 0.
  const Case cases[] = {{0.5f, 1.0f, 32767, 65535}, {3.0f, 2.0f, 65535, 65535}, {0.0f, 0.25f, 0, 16383},
                        {-0.5f, -inf, 0, 0},        {nan, 0.75f, 0, 49151},     {inf, nan, 65535, 0}};
  XboxControllerHub hub;
  // Slot 3 is marked connected before any vibration is set, and each call must reach the fake
  // exactly once for that slot.
  Fake().connected[3] = true;
  for (const Case& c : cases) {
    Fake().vibrations.clear();
    hub.SetVibration(3, c.left, c.right);
    ASSERT_EQ(Fake().vibrations.size(), 1u);
    EXPECT_EQ(Fake().vibrations[0].index, 3u);
    EXPECT_EQ(Fake().vibrations[0].left, c.low) << c.left;
    EXPECT_EQ(Fake().vibrations[0].right, c.high) << c.right;
  }
}

TEST_F(XboxPadTest, PadNumbersOutside0To3AreNoPad) {
  XboxControllerHub hub;
  for (std::uint32_t pad = 0; pad < 4; ++pad) SetPad(pad, Buttons(XINPUT_GAMEPAD_A));
  hub.Update();
  // Two updates leave A held (down, not triggered) on all four real slots before the out-of-range
  // queries.
  hub.Update();
  // Pad numbers 4, 5 and 0xFFFFFFFF give false or zero from every query and send no vibration,
  // while the real slots keep A down.
  for (std::uint32_t pad : {4u, 5u, 0xFFFFFFFFu}) {
    hub.SetVibration(pad, 1.0f, 1.0f);
    EXPECT_FALSE(hub.IsButtonDown(pad, XINPUT_GAMEPAD_A));
    EXPECT_FALSE(hub.IsButtonTriggered(pad, XINPUT_GAMEPAD_A));
    EXPECT_FALSE(hub.IsPadActive(pad));
    EXPECT_FALSE(hub.IsPadConnected(pad));
    EXPECT_EQ(hub.GetLeftStickX(pad), 0.0f);
    EXPECT_EQ(hub.GetRightTrigger(pad), 0.0);
    EXPECT_FALSE(hub.IsLeftTriggerTriggered(pad));
  }
  EXPECT_TRUE(Fake().vibrations.empty());
  for (std::uint32_t pad = 0; pad < 4; ++pad) EXPECT_TRUE(hub.IsButtonDown(pad, XINPUT_GAMEPAD_A)) << pad;
}

TEST_F(XboxPadTest, TheHubReadsSlots0To3) {
  XboxControllerHub hub;
  hub.Update();
  // One Update reads each of slots 0 to 3 once.
  EXPECT_EQ(Fake().padReads, 4u);
  XboxPad lone;
  // A pad never given an index holds 0xFFFFFFFF, and polling it finds no slot and reports it as
  // disconnected.
  EXPECT_EQ(lone.GetIndex(), 0xFFFFFFFFu);
  lone.Poll();
  EXPECT_FALSE(lone.IsConnected()) << "no slot behind the unset index";
}

TEST_F(XboxPadTest, APadNeverConnectedStaysIdle) {
  XboxControllerHub hub;
  for (int frame = 0; frame < 3; ++frame) {
    hub.Update();
    EXPECT_FALSE(hub.IsAnyPadActive());
    EXPECT_FALSE(hub.IsPadConnected(0));
    // A never-connected slot reads as no buttons, no trigger and a resting stick in every frame,
    // and is never active.
    EXPECT_FALSE(hub.IsButtonDown(0, XINPUT_GAMEPAD_A)) << "what a failed read leaves is not a reading";
    EXPECT_EQ(hub.GetLeftTrigger(0), 0.0);
    EXPECT_EQ(hub.GetLeftStickX(0), 0.0f);
  }
}

TEST_F(XboxPadTest, AnUnpluggedPadShowsOneReleasedFrameThenGoesIdle) {
  XboxControllerHub hub;
  XINPUT_GAMEPAD held = Buttons(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_START);
  held.sThumbLX = 20000;
  held.bRightTrigger = 255;
  SetPad(1, held);
  hub.Update();
  hub.Update();
  ASSERT_TRUE(hub.IsButtonDown(1, XINPUT_GAMEPAD_A));
  ASSERT_TRUE(hub.IsPadConnected(1));

  Fake().connected[1] = false;
  // The first update after unplugging reports the pad disconnected with every control released.
  // That release keeps the pad active for this one frame, and after it the pad is idle.
  hub.Update();
  EXPECT_FALSE(hub.IsPadConnected(1));
  EXPECT_TRUE(hub.IsPadActive(1)) << "the release is reported once";
  EXPECT_FALSE(hub.IsButtonDown(1, XINPUT_GAMEPAD_A));
  EXPECT_FALSE(hub.IsButtonDown(1, XINPUT_GAMEPAD_START));
  EXPECT_EQ(hub.GetLeftStickX(1), 0.0f);
  EXPECT_EQ(hub.GetRightTrigger(1), 0.0);
  for (int frame = 0; frame < 3; ++frame) {
    hub.Update();
    EXPECT_FALSE(hub.IsPadActive(1)) << frame;
    EXPECT_FALSE(hub.IsAnyPadActive()) << frame;
  }

  // Plugged in again with the same controls held (and so the same packet number as before):
  // an arrival, with the controls triggered.
  SetPad(1, held);
  // The stored reading is the released one, so the returning controls count as new presses even
  // though the packet number repeats.
  hub.Update();
  EXPECT_TRUE(hub.IsPadConnected(1));
  EXPECT_TRUE(hub.IsPadActive(1));
  EXPECT_TRUE(hub.IsButtonTriggered(1, XINPUT_GAMEPAD_A));
  EXPECT_TRUE(hub.IsRightTriggerTriggered(1));
}

}  // namespace
}  // namespace input_test
