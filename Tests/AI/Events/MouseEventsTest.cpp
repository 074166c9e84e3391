// The mouse's script events from fabricated mouse copies: movement, wheel and the three buttons.
#include "InputEventsFixture.h"

namespace input_events_test {
namespace {

using MouseEventsTest = InputEventsTest;

// With no button down, each frame ends with these three releases in LEFT, RIGHT, MIDDLE order,
// after any movement or wheel event.
const Events kAllReleased = {"SCR:MouseButtonReleased(\"LEFT\")", "SCR:MouseButtonReleased(\"RIGHT\")",
                             "SCR:MouseButtonReleased(\"MIDDLE\")"};

TEST_F(MouseEventsTest, EveryUpButtonIsReportedReleasedInEveryFrame) {
  EXPECT_EQ(MouseFrame(), kAllReleased);
  EXPECT_EQ(MouseFrame(), kAllReleased);
}

// A button's first frame gives Pressed and then Triggered in that button's place in the order. The
// next frame gives Pressed alone.
TEST_F(MouseEventsTest, AButtonIsPressedAndTriggeredInItsFirstFrameThenPressed) {
  MouseMessage(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(MouseFrame(), (Events{"SCR:MouseButtonReleased(\"LEFT\")", "SCR:MouseButtonPressed(\"RIGHT\")",
                                  "SCR:MouseButtonTriggered(\"RIGHT\")", "SCR:MouseButtonReleased(\"MIDDLE\")"}));
  EXPECT_EQ(MouseFrame(), (Events{"SCR:MouseButtonReleased(\"LEFT\")", "SCR:MouseButtonPressed(\"RIGHT\")",
                                  "SCR:MouseButtonReleased(\"MIDDLE\")"}));
  // Three button messages before one latch all show in that frame: RIGHT back to released, LEFT
  // and MIDDLE triggered.
  MouseMessage(WM_RBUTTONUP, 0, 0);
  MouseMessage(WM_LBUTTONDOWN, 0, 0);
  MouseMessage(WM_MBUTTONDOWN, 0, 0);
  EXPECT_EQ(MouseFrame(), (Events{"SCR:MouseButtonPressed(\"LEFT\")", "SCR:MouseButtonTriggered(\"LEFT\")",
                                  "SCR:MouseButtonReleased(\"RIGHT\")", "SCR:MouseButtonPressed(\"MIDDLE\")",
                                  "SCR:MouseButtonTriggered(\"MIDDLE\")"}));
}

TEST_F(MouseEventsTest, TheLastMoveRepeatsUntilAMessageWithoutMovement) {
  MouseMessage(WM_MOUSEMOVE, 10, 20);
  MouseMessage(WM_MOUSEMOVE, 15, 17);
  // The delta is the previous position minus the new one: right gives a negative dx.
  const Events moved = {"SCR:MouseDeltaPosition(-5,3)", "SCR:MousePosition(15,17)"};
  Events expected = moved;
  expected.insert(expected.end(), kAllReleased.begin(), kAllReleased.end());
  EXPECT_EQ(MouseFrame(), expected);
  EXPECT_EQ(MouseFrame(), expected) << "the mouse at rest keeps its last delta";
  // A press and release at the same spot inside one latch gives no button event. These messages
  // carry no movement, so the repeated delta stops and no movement events post.
  MouseMessage(WM_LBUTTONDOWN, 15, 17);
  MouseMessage(WM_LBUTTONUP, 15, 17);
  EXPECT_EQ(MouseFrame(), kAllReleased);
  // A vertical move alone.
  MouseMessage(WM_MOUSEMOVE, 15, 30);
  // Traced: (15,17) minus (15,30) gives (0,-13).
  Events vertical = {"SCR:MouseDeltaPosition(0,-13)", "SCR:MousePosition(15,30)"};
  vertical.insert(vertical.end(), kAllReleased.begin(), kAllReleased.end());
  EXPECT_EQ(MouseFrame(), vertical);
}

// One notch up gives UP for a single frame. Two notches down give a single DOWN, not two, and the
// wheel event comes before the releases.
TEST_F(MouseEventsTest, TheWheelGivesItsDirectionForOneFrame) {
  MouseMessage(WM_MOUSEWHEEL, 0, 0, MAKEWPARAM(0, WHEEL_DELTA));
  Events up = {"SCR:MouseWheel(\"UP\")"};
  up.insert(up.end(), kAllReleased.begin(), kAllReleased.end());
  EXPECT_EQ(MouseFrame(), up);
  EXPECT_EQ(MouseFrame(), kAllReleased);
  MouseMessage(WM_MOUSEWHEEL, 0, 0, MAKEWPARAM(0, -2 * WHEEL_DELTA));
  Events down = {"SCR:MouseWheel(\"DOWN\")"};
  down.insert(down.end(), kAllReleased.begin(), kAllReleased.end());
  EXPECT_EQ(MouseFrame(), down);
}

TEST_F(MouseEventsTest, MessagesWithoutAMouseRecordAreIgnoredWithOneLine) {
  EXPECT_EQ(SendAsScript("Mouse"), "Scripting: \"Mouse\" ignored: expects (engine value), got ()\n");
  EXPECT_EQ(SendAsScript("Mouse", 1.0, 2.0),
            "Scripting: \"Mouse\" ignored: expects (engine value), got (number, number)\n");
  EXPECT_EQ(SendAsScript("Mouse", keyboard_),
            "Scripting: \"Mouse\" ignored: expects (Mouse record), got (engine value)\n");
  EXPECT_EQ(Log(), Events{});
}

}  // namespace
}  // namespace input_events_test
