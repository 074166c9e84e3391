// Pad slots over virtual controllers: arrival and removal, readings, the packet number.
#include "Platform/Pads/Pads.h"

#include "Support/VirtualPadFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace pad_test {
namespace {

class PadSlotsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(StartPads()); }
  void TearDown() override { StopPads(); }

  static bool Connected(std::uint32_t index) {
    XINPUT_STATE state;
    return XInputGetState(index, &state) == ERROR_SUCCESS;
  }
  static XINPUT_STATE Read(std::uint32_t index) {
    XINPUT_STATE state;
    EXPECT_EQ(XInputGetState(index, &state), ERROR_SUCCESS) << "pad " << index;
    return state;
  }
};

TEST_F(PadSlotsTest, StartingSetsBackgroundReadingAndIsRepeatable) {
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS), "1");
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  EXPECT_TRUE(StartPads());
  StopPads();
  EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
  // A read starts the system again by itself.
  XINPUT_STATE state;
  EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
}

TEST_F(PadSlotsTest, EmptySlotsAndBadArgumentsLeaveTheStateAlone) {
  XINPUT_STATE state;
  state.dwPacketNumber = 77;
  state.Gamepad.wButtons = 0x1234;
  for (std::uint32_t index = 0; index < XUSER_MAX_COUNT; ++index) {
    EXPECT_EQ(XInputGetState(index, &state), ERROR_DEVICE_NOT_CONNECTED);
  }
  EXPECT_EQ(XInputGetState(4, &state), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(XInputGetState(0xFFFFFFFFu, &state), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(XInputGetState(0, nullptr), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(state.dwPacketNumber, 77u);
  EXPECT_EQ(state.Gamepad.wButtons, 0x1234);

  XINPUT_VIBRATION vibration{1000, 2000};
  EXPECT_EQ(XInputSetState(2, &vibration), ERROR_DEVICE_NOT_CONNECTED);
  EXPECT_EQ(XInputSetState(4, &vibration), ERROR_BAD_ARGUMENTS);
  EXPECT_EQ(XInputSetState(0, nullptr), ERROR_BAD_ARGUMENTS);
}

TEST_F(PadSlotsTest, PadsTakeTheLowestFreeSlotAndFreeItWhenRemoved) {
  auto first = std::make_unique<VirtualPad>();
  auto second = std::make_unique<VirtualPad>();
  EXPECT_TRUE(Connected(0));
  EXPECT_TRUE(Connected(1));
  EXPECT_FALSE(Connected(2));

  // Tell the pads apart by a held button.
  second->SetButton(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_EQ(Read(1).Gamepad.wButtons, XINPUT_GAMEPAD_Y);

  first.reset();
  EXPECT_FALSE(Connected(0));
  EXPECT_EQ(Read(1).Gamepad.wButtons, XINPUT_GAMEPAD_Y) << "the other pad keeps its slot";

  VirtualPad third;
  EXPECT_TRUE(Connected(0)) << "a new pad fills the freed slot";
  EXPECT_EQ(Read(0).Gamepad.wButtons, 0);
  EXPECT_EQ(Read(1).Gamepad.wButtons, XINPUT_GAMEPAD_Y);
}

TEST_F(PadSlotsTest, AFifthPadWaitsForAFreeSlot) {
  std::unique_ptr<VirtualPad> pads[5];
  for (auto& pad : pads) {
    pad = std::make_unique<VirtualPad>();
    XINPUT_STATE state;
    XInputGetState(0, &state);  // each arrival is taken in before the next
  }
  pads[4]->SetButton(SDL_CONTROLLER_BUTTON_START, true);
  for (std::uint32_t index = 0; index < XUSER_MAX_COUNT; ++index) EXPECT_EQ(Read(index).Gamepad.wButtons, 0);

  pads[2].reset();
  EXPECT_EQ(Read(2).Gamepad.wButtons, XINPUT_GAMEPAD_START) << "the waiting pad takes slot 2";
}

// SDL makes up a mapping for a pad its table lacks each time it is asked whether the pad is a
// controller, and every later question walks them all: reading must not ask again every frame.
TEST_F(PadSlotsTest, ReadingOverAndOverAddsNoControllerMappings) {
  std::unique_ptr<VirtualPad> pads[5];
  for (auto& pad : pads) {
    pad = std::make_unique<VirtualPad>();
    XINPUT_STATE state;
    XInputGetState(0, &state);
  }
  const int mappings = SDL_GameControllerNumMappings();
  for (int frame = 0; frame < 100; ++frame) {
    for (std::uint32_t index = 0; index < XUSER_MAX_COUNT; ++index) Read(index);
  }
  EXPECT_EQ(SDL_GameControllerNumMappings(), mappings);
  pads[1].reset();
  EXPECT_TRUE(Connected(1)) << "the fifth pad still takes a freed slot";
}

TEST_F(PadSlotsTest, SticksReadUpPositiveAndButtonsAsXInputBits) {
  VirtualPad pad;
  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -20000);  // pushed up
  pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // pulled down
  pad.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  pad.SetButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.SetButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
  pad.SetButton(SDL_CONTROLLER_BUTTON_GUIDE, true);  // not an XInput button
  const XINPUT_GAMEPAD read = Read(0).Gamepad;
  EXPECT_EQ(read.sThumbLX, 12000);
  EXPECT_EQ(read.sThumbLY, 20000);
  EXPECT_EQ(read.sThumbRX, -32768);
  EXPECT_EQ(read.sThumbRY, -32767);
  EXPECT_EQ(read.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_RIGHT_SHOULDER);
}

TEST_F(PadSlotsTest, TriggersRestAtZeroAndRead255OnlyAtFullTravel) {
  VirtualPad pad;
  EXPECT_EQ(Read(0).Gamepad.bLeftTrigger, 0);
  EXPECT_EQ(Read(0).Gamepad.bRightTrigger, 0);
  pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32766);
  pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  XINPUT_GAMEPAD read = Read(0).Gamepad;
  EXPECT_EQ(read.bRightTrigger, 254);
  EXPECT_EQ(read.bLeftTrigger, 255);
  pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_EQ(Read(0).Gamepad.bRightTrigger, 255);
}

TEST_F(PadSlotsTest, PacketNumberMovesExactlyWhenAReadingChanges) {
  VirtualPad pad;
  const std::uint32_t arrived = Read(0).dwPacketNumber;
  EXPECT_EQ(Read(0).dwPacketNumber, arrived) << "nothing changed";

  std::uint32_t packet = arrived;
  auto expectMoved = [&](const char* what) {
    const std::uint32_t now = Read(0).dwPacketNumber;
    EXPECT_NE(now, packet) << what;
    EXPECT_EQ(Read(0).dwPacketNumber, now) << what << ": once only";
    packet = now;
  };
  pad.SetButton(SDL_CONTROLLER_BUTTON_B, true);
  expectMoved("button down");
  pad.SetButton(SDL_CONTROLLER_BUTTON_B, false);
  expectMoved("button up");
  pad.SetAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
  expectMoved("a one-step stick move inside any dead zone");
  pad.SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  expectMoved("trigger");

  // A change that the XInput form cannot show (guide) is no change.
  pad.SetButton(SDL_CONTROLLER_BUTTON_GUIDE, true);
  EXPECT_EQ(Read(0).dwPacketNumber, packet);
}

// A real pad's driver can report a press and its release before the pad is read again; a virtual
// pad keeps only its latest value, so each change is taken in by an update of SDL's own.
TEST_F(PadSlotsTest, AButtonPressedAndLetGoBetweenTwoReadingsIsDownInTheNextOnly) {
  VirtualPad first, second;
  const std::uint32_t arrived = Read(0).dwPacketNumber;
  Read(1);
  const auto tap = [](VirtualPad& pad, SDL_GameControllerButton button) {
    pad.SetButton(button, true);
    SDL_JoystickUpdate();
    pad.SetButton(button, false);
    SDL_JoystickUpdate();
  };
  tap(first, SDL_CONTROLLER_BUTTON_A);
  tap(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  tap(second, SDL_CONTROLLER_BUTTON_X);
  const XINPUT_STATE seen = Read(0);
  EXPECT_EQ(seen.Gamepad.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_DOWN);
  EXPECT_NE(seen.dwPacketNumber, arrived);
  const XINPUT_STATE after = Read(0);
  EXPECT_EQ(after.Gamepad.wButtons, 0) << "seen once";
  EXPECT_NE(after.dwPacketNumber, seen.dwPacketNumber);
  EXPECT_EQ(Read(1).Gamepad.wButtons, XINPUT_GAMEPAD_X) << "each pad keeps its own presses";
  EXPECT_EQ(Read(1).Gamepad.wButtons, 0);

  // A button held across readings reads down in each, and its release in the next.
  first.SetButton(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_EQ(Read(0).Gamepad.wButtons, XINPUT_GAMEPAD_B);
  EXPECT_EQ(Read(0).Gamepad.wButtons, XINPUT_GAMEPAD_B);
  first.SetButton(SDL_CONTROLLER_BUTTON_B, false);
  EXPECT_EQ(Read(0).Gamepad.wButtons, 0);

  // A press of a pad that then leaves its slot is not handed to the pad that takes the slot next.
  tap(second, SDL_CONTROLLER_BUTTON_Y);
  second.Detach();
  EXPECT_FALSE(Connected(1));
  VirtualPad third;
  EXPECT_EQ(Read(1).Gamepad.wButtons, 0);
}

// The events the presses are noted from are not left in SDL's queue, with or without a window pump.
TEST_F(PadSlotsTest, NoPadEventIsLeftQueuedByAReading) {
  VirtualPad pad;
  Read(0);
  for (int i = 0; i < 50; ++i) {
    pad.SetButton(SDL_CONTROLLER_BUTTON_A, i % 2 == 0);
    pad.SetAxis(SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(i * 500));
    SDL_JoystickUpdate();
  }
  Read(0);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE), 0);
}

TEST_F(PadSlotsTest, ANewPadInAFreedSlotReadsAsAChange) {
  auto first = std::make_unique<VirtualPad>();
  const std::uint32_t before = Read(0).dwPacketNumber;
  first.reset();
  EXPECT_FALSE(Connected(0));
  VirtualPad second;
  EXPECT_NE(Read(0).dwPacketNumber, before);
}

}  // namespace
}  // namespace pad_test
