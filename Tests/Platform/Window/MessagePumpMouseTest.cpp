// Mouse events: messages 0x200-0x20A with client positions, button flags and wheel distances.
#include "Platform/Window/KeyboardState.h"
#include "Platform/Window/VirtualKeys.h"

#include "WindowFixture.h"

namespace window_test {
namespace {

using MouseMessagesTest = WindowFixture;

struct ButtonCase {
  Uint8 button;
  UINT downMessage, upMessage;
  UINT flag;
  std::uint8_t virtualKey;
};

// Each button is pressed at (640, 360) and released at (641, 362), so a position taken from the
// wrong event shows up in one of the two checks; pressing and releasing within one case means
// every case starts with no button held.
TEST_F(MouseMessagesTest, ButtonsGiveDownAndUpMessagesWithClientPositionAndFlags) {
  const ButtonCase cases[] = {
      {SDL_BUTTON_LEFT, WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON, VK_LBUTTON},
      {SDL_BUTTON_RIGHT, WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON, VK_RBUTTON},
      {SDL_BUTTON_MIDDLE, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON, VK_MBUTTON},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << int(c.button));
    // PushButton only queues an SDL event for the fixture window; nothing is translated until Turn
    // takes one message from the pump.
    PushButton(true, c.button, 640, 360);
    MSG down = Turn();
    EXPECT_EQ(down.hwnd, window_);
    EXPECT_EQ(down.message, c.downMessage);
    // wParam can equal the bare flag only because no other button or modifier is held at this
    // point in the loop.
    EXPECT_EQ(down.wParam, c.flag) << "the button's own flag is set in its down message";
    EXPECT_EQ(GET_X_LPARAM(down.lParam), 640);
    EXPECT_EQ(GET_Y_LPARAM(down.lParam), 360);
    // The virtual-key state follows the button on the down message, and the check after the up
    // message proves it is cleared again.
    EXPECT_TRUE(IsVirtualKeyDown(c.virtualKey));

    PushButton(false, c.button, 641, 362);
    MSG up = Turn();
    EXPECT_EQ(up.message, c.upMessage);
    EXPECT_EQ(up.wParam, 0u) << "and clear in its up message";
    EXPECT_EQ(GET_X_LPARAM(up.lParam), 641);
    EXPECT_EQ(GET_Y_LPARAM(up.lParam), 362);
    EXPECT_FALSE(IsVirtualKeyDown(c.virtualKey));
  }
}

// wParam carries held buttons and modifiers together, and lParam packs x and y as 16-bit values
// that GET_X_LPARAM and GET_Y_LPARAM read back as signed.
TEST_F(MouseMessagesTest, MoveCarriesSignedClientPositionAndHeldButtonsAndModifiers) {
  PushMotion(100, 50);
  MSG move = Turn();
  EXPECT_EQ(move.message, WM_MOUSEMOVE);
  EXPECT_EQ(move.wParam, 0u);
  EXPECT_EQ(move.lParam, MAKELPARAM(100, 50));

  PushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
  PushKey(true, SDLK_RCTRL, SDL_SCANCODE_RCTRL);
  PushButton(true, SDL_BUTTON_RIGHT, 0, 0);
  // Each of the three queued events takes one turn; their messages go unchecked, since only the
  // state they leave behind matters for the next move.
  Turn();
  Turn();
  Turn();
  // Dragging out of the window to the left and above gives negative client coordinates.
  PushMotion(-20, -7);
  MSG outside = Turn();
  EXPECT_EQ(outside.message, WM_MOUSEMOVE);
  // Left shift, right control and the right button add up to MK_RBUTTON | MK_SHIFT | MK_CONTROL,
  // so the right control key counts as MK_CONTROL.
  EXPECT_EQ(outside.wParam, MK_RBUTTON | MK_SHIFT | MK_CONTROL);
  EXPECT_EQ(GET_X_LPARAM(outside.lParam), -20);
  EXPECT_EQ(GET_Y_LPARAM(outside.lParam), -7);
}

// The second press carries a click count of 2, yet it still gives WM_LBUTTONDOWN, so the click
// count never selects a double-click message.
TEST_F(MouseMessagesTest, RepeatedClicksAreButtonDownsNotDoubleClicks) {
  PushButton(true, SDL_BUTTON_LEFT, 3, 4, 1);
  PushButton(false, SDL_BUTTON_LEFT, 3, 4, 1);
  PushButton(true, SDL_BUTTON_LEFT, 3, 4, 2);
  PushButton(false, SDL_BUTTON_LEFT, 3, 4, 2);
  const UINT expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP};
  for (UINT code : expected) EXPECT_EQ(Turn().message, code);
}

TEST_F(MouseMessagesTest, SideButtonsOnlyMoveTheirKeyState) {
  PushButton(true, SDL_BUTTON_X1, 1, 1);
  // X1 produces no window message, so this turn returns the empty record with code 0, while
  // VK_XBUTTON1 is still marked down.
  EXPECT_EQ(Turn().message, 0u);
  EXPECT_TRUE(IsVirtualKeyDown(VK_XBUTTON1));
}

// y is the whole-notch count, preciseY the fractional distance, flipped marks a reversed device,
// and delta is the expected signed wheel distance, with 120 for each notch.
struct WheelCase {
  const char* name;
  Sint32 y;
  float preciseY;
  bool flipped;
  int delta;
};

TEST_F(MouseMessagesTest, WheelCarriesSignedDistanceAndTheClientPosition) {
  // The cases trace the scaling: preciseY 0.5 gives 0.5 × 120 = 60, a preciseY of 0 with y 1 still
  // gives 120, and a flipped device turns +120 into -120.
  const WheelCase cases[] = {
      {"one notch away", 1, 1.0f, false, 120},
      {"one notch toward", -1, -1.0f, false, -120},
      {"two notches at once", 2, 2.0f, false, 240},
      {"flipped device", 1, 1.0f, true, -120},
      {"half a notch from a fine wheel", 0, 0.5f, false, 60},
      {"whole notches only", 1, 0.0f, false, 120},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.name);
    PushWheel(c.y, c.preciseY, 200, 150, c.flipped);
    MSG wheel = Turn();
    EXPECT_EQ(wheel.hwnd, window_);
    EXPECT_EQ(wheel.message, WM_MOUSEWHEEL);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel.wParam), c.delta);
    // The low word of wParam holds the held-button flags, and it is 0 here because nothing is
    // pressed.
    EXPECT_EQ(LOWORD(wheel.wParam), 0u);
    EXPECT_EQ(GET_X_LPARAM(wheel.lParam), 200) << "client coordinates, like every other mouse message";
    EXPECT_EQ(GET_Y_LPARAM(wheel.lParam), 150);
  }
}

TEST_F(MouseMessagesTest, WheelReportsHeldButtonsAndHorizontalScrollingGivesNothing) {
  PushButton(true, SDL_BUTTON_MIDDLE, 0, 0);
  Turn();
  PushWheel(-1, -1.0f, 10, 20);
  MSG wheel = Turn();
  // With the middle button held, the low word is MK_MBUTTON and the high word still carries -120
  // for one notch toward the user.
  EXPECT_EQ(LOWORD(wheel.wParam), MK_MBUTTON);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel.wParam), -120);

  // A purely horizontal scroll (x 1, y 0) produces no message at all.
  PushWheel(0, 0.0f, 10, 20, false, /*x=*/1);
  EXPECT_EQ(Turn().message, 0u);
}

// Eight events go in (one motion, six button, one wheel) and eight turns come out, each code
// between WM_MOUSEFIRST and WM_MOUSELAST.
TEST_F(MouseMessagesTest, EveryMouseMessageIsInsideTheForwardedRange) {
  PushMotion(1, 1);
  PushButton(true, SDL_BUTTON_LEFT, 1, 1);
  PushButton(false, SDL_BUTTON_LEFT, 1, 1);
  PushButton(true, SDL_BUTTON_RIGHT, 1, 1);
  PushButton(false, SDL_BUTTON_RIGHT, 1, 1);
  PushButton(true, SDL_BUTTON_MIDDLE, 1, 1);
  PushButton(false, SDL_BUTTON_MIDDLE, 1, 1);
  PushWheel(1, 1.0f, 1, 1);
  for (int i = 0; i < 8; ++i) {
    MSG msg = Turn();
    EXPECT_GE(msg.message, WM_MOUSEFIRST);
    EXPECT_LE(msg.message, WM_MOUSELAST);
  }
  // A ninth turn finding the queue empty shows that no event gave more than one message.
  EXPECT_EQ(Turn().message, 0u);
}

}  // namespace
}  // namespace window_test
