// The pads' script events from fabricated pad copies: sticks and their repeating direction
// messages, buttons and triggers in order, and the pad menu controls.
#include <algorithm>
#include <utility>

#include "AI/Events/InputEvents.h"
#include "InputEventsFixture.h"

namespace input_events_test {
namespace {

using input_test::SetPad;

// The frame index starts at 0 in each call, and only events whose name begins with "msg" are kept.
class PadEventsTest : public InputEventsTest {
 protected:
  // The direction messages of `frames` frames, as (frame, message).
  std::vector<std::pair<int, std::string>> DirectionMessages(int frames) {
    std::vector<std::pair<int, std::string>> found;
    for (int frame = 0; frame < frames; ++frame) {
      for (const std::string& event : PadFrame()) {
        if (event.rfind("msg", 0) == 0) found.emplace_back(frame, event);
      }
    }
    return found;
  }
};

// Raw axis values: about 0.26, 0.2 and 0.5 of full travel.
constexpr std::int16_t kAxis026 = 8520;
constexpr std::int16_t kAxis020 = 6554;
constexpr std::int16_t kAxis050 = 16384;

// The direction message comes first, then the stick event, whose numbers read Y first, then X. The
// menu call is last because the direction message goes round the bus once more. Posting sets the
// pad's timer to 0.2, and each PadFrame then takes 1/60 off, the posting frame included. Traced:
// 12 frames × 1/60 = 0.2, so the direction repeats every 12 frames.
TEST_F(PadEventsTest, AStickPastAQuarterGivesItsEventEveryFrameAndItsDirectionEveryFifthOfASecond) {
  SetPad(1, {.sThumbLY = kAxis026});
  // The direction message comes back to the scripting system and moves the menu selection.
  EXPECT_EQ(PadFrame(), (Events{"msgLeftStick_Up(1)", "SCR:ControllerLeftStick(1,0.26,0)", "Menu(\"MenuPrevious\")"}));
  for (int frame = 1; frame < 12; ++frame) {
    EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerLeftStick(1,0.26,0)"})) << frame;
  }
  // Twelve frames of 1/60 s have run the timer out.
  EXPECT_EQ(PadFrame(), (Events{"msgLeftStick_Up(1)", "SCR:ControllerLeftStick(1,0.26,0)", "Menu(\"MenuPrevious\")"}));
  // The last post came on the frame before this call, so the next two fall on its frames 11 and
  // 23.
  EXPECT_EQ(DirectionMessages(24),
            (std::vector<std::pair<int, std::string>>{{11, "msgLeftStick_Up(1)"}, {23, "msgLeftStick_Up(1)"}}));
}

// Each axis is about 0.2, so the stick is past a quarter in length but neither axis is. The stick
// event still posts every frame, with no direction.
TEST_F(PadEventsTest, AStickLongerThanAQuarterButShortOnBothAxesGivesNoDirection) {
  SetPad(1, {.sThumbLX = kAxis020, .sThumbLY = kAxis020});
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerLeftStick(1,0.2,0.2)"}));
}

// PostStickDirection compares the axes only. A larger |y| gives Up or Down, while a tie, even
// (0,0), gives Right or Left by the sign of x. Traced: (0.2,-0.21) gives Down because 0.21 > 0.2.
TEST_F(PadEventsTest, TheLargerAxisPicksTheDirectionAndATieGoesSideways) {
  struct Case {
    int stick;
    double x, y;
    const char* message;
  };
  const Case cases[] = {
      {kStickLeft, 0.0, 0.3, "msgLeftStick_Up(2)"},       {kStickLeft, 0.1, -0.3, "msgLeftStick_Down(2)"},
      {kStickLeft, 0.3, 0.3, "msgLeftStick_Right(2)"},    {kStickLeft, -0.3, 0.3, "msgLeftStick_Left(2)"},
      {kStickLeft, -0.3, -0.3, "msgLeftStick_Left(2)"},   {kStickRight, 0.0, 0.0, "msgRightStick_Right(2)"},
      {kStickRight, -0.9, 0.2, "msgRightStick_Left(2)"},  {kStickRight, 0.0, 1.0, "msgRightStick_Up(2)"},
      {kStickRight, 0.2, -0.21, "msgRightStick_Down(2)"},
  };
  // With no menu system, the direction message is the only thing logged for each case.
  SetMenuControls(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick << " " << c.x << " " << c.y);
    // The timer is cleared so each case's first call posts and sets it to 0.2.
    StickRepeatTimer(2) = 0.0;
    PostStickDirection(c.stick, c.x, c.y, 2);
    EXPECT_DOUBLE_EQ(StickRepeatTimer(2), 0.2);
    PostStickDirection(c.stick, c.x, c.y, 2);
    EXPECT_EQ(Deliver(), (Events{c.message})) << "the second waits for the timer";
  }
}

// Pad 0's two sticks share one timer, so only the left stick's Up posts this frame, while pad 2
// has its own timer and posts its Down. The menu calls come after all pad events.
TEST_F(PadEventsTest, BothSticksOfAPadShareItsTimerAndPadsDoNot) {
  SetPad(0, {.sThumbLY = kAxis050, .sThumbRX = kAxis050});
  SetPad(2, {.sThumbRY = static_cast<std::int16_t>(-kAxis050)});
  EXPECT_EQ(PadFrame(), (Events{"msgLeftStick_Up(0)", "SCR:ControllerLeftStick(0,0.5,0)",
                                "SCR:ControllerRightStick(0,0,0.5)", "msgRightStick_Down(2)",
                                "SCR:ControllerRightStick(2,-0.5,0)", "Menu(\"MenuPrevious\")", "Menu(\"MenuNext\")"}));
  // The left stick goes back: the right one gets its direction once the pad's timer has run out.
  SetPad(0, {.sThumbRX = kAxis050});
  EXPECT_EQ(DirectionMessages(12),
            (std::vector<std::pair<int, std::string>>{{11, "msgRightStick_Right(0)"}, {11, "msgRightStick_Down(2)"}}));
}

// 0x0100 is the left shoulder bit. Its first frame gives only Triggered events under each name,
// and later frames only the held events.
TEST_F(PadEventsTest, AShoulderButtonIsReportedUnderBothItsNames) {
  SetPad(3, {.wButtons = 0x0100});
  EXPECT_EQ(PadFrame(),
            (Events{"SCR:ControllerButtonTriggered(3,\"L1\")", "SCR:ControllerButtonTriggered(3,\"LeftBumper\")"}));
  EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerButton(3,\"L1\")", "SCR:ControllerButton(3,\"LeftBumper\")"}));
  SetPad(3, {.wButtons = 0x0200});
  EXPECT_EQ(PadFrame(),
            (Events{"SCR:ControllerButtonTriggered(3,\"R1\")", "SCR:ControllerButtonTriggered(3,\"RightBumper\")"}));
}

// Only full travel, 255, counts as pressed; 254 posts nothing. Unlike a button, a trigger's first
// frame gives the held event as well as Triggered.
TEST_F(PadEventsTest, ATriggerAtFullTravelIsHeldAndTriggeredInItsFirstFrameAndShortOfItNeither) {
  EXPECT_EQ(PadFrame(), Events{}) << "idle pads report nothing";
  SetPad(0, {.bRightTrigger = 254});
  EXPECT_EQ(PadFrame(), Events{});
  SetPad(0, {.bRightTrigger = 255});
  EXPECT_EQ(PadFrame(),
            (Events{"SCR:ControllerButton(0,\"RightTrigger\")", "SCR:ControllerButtonTriggered(0,\"RightTrigger\")"}));
  EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerButton(0,\"RightTrigger\")"}));
  SetPad(0, {.bRightTrigger = 254});
  EXPECT_EQ(PadFrame(), Events{});
}

// The expected frame gives both triggers first, right before left, with their held events ahead of
// their Triggered ones. Then come the buttons by name, and a held frame repeats that order without
// the Triggered events or menu calls.
TEST_F(PadEventsTest, EveryButtonAndTriggerInOrderWithTheMenuCallsWhereTheyFall) {
  XINPUT_GAMEPAD all;
  all.wButtons = 0xF3FF;  // all fourteen buttons
  all.bLeftTrigger = 255;
  all.bRightTrigger = 255;
  SetPad(1, all);
  // Alphabetical, except that the shoulders' second names, LeftBumper and RightBumper, come last.
  const char* const names[] = {"A",  "B",     "Back",  "Down", "L1", "L3", "Left",       "R1",
                               "R3", "Right", "Start", "Up",   "X",  "Y",  "LeftBumper", "RightBumper"};
  Events first = {"SCR:ControllerButton(1,\"RightTrigger\")", "SCR:ControllerButton(1,\"LeftTrigger\")",
                  "SCR:ControllerButtonTriggered(1,\"RightTrigger\")",
                  "SCR:ControllerButtonTriggered(1,\"LeftTrigger\")"};
  Events held = {"SCR:ControllerButton(1,\"RightTrigger\")", "SCR:ControllerButton(1,\"LeftTrigger\")"};
  for (const char* name : names) {
    first.push_back(std::string("SCR:ControllerButtonTriggered(1,\"") + name + "\")");
    // A selects at once after its event, with or without a menu.
    if (name == std::string("A")) first.push_back("Menu(\"MenuSelect\")");
    held.push_back(std::string("SCR:ControllerButton(1,\"") + name + "\")");
  }
  // The D-pad moves the menu selection before any event of the pad.
  first.insert(first.begin(), {"Menu(\"MenuPrevious\")", "Menu(\"MenuNext\")"});
  EXPECT_EQ(PadFrame(), first);
  EXPECT_EQ(PadFrame(), held);
}

// 0x2000 is the B bit. A release frame sits between the two presses so that B is newly down again.
TEST_F(PadEventsTest, BGoesBackOnlyFromAnOpenMenu) {
  SetPad(0, {.wButtons = 0x2000});
  EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerButtonTriggered(0,\"B\")"}));
  SetPad(0, {});
  PadFrame();
  SetMenuOpen(true);
  SetPad(0, {.wButtons = 0x2000});
  EXPECT_EQ(PadFrame(), (Events{"SCR:ControllerButtonTriggered(0,\"B\")", "Menu(\"MenuBack\")"}));
}

TEST_F(PadEventsTest, StickMessagesMoveTheMenuSelectionAndMalformedOnesAreIgnored) {
  struct Case {
    const char* message;
    const char* call;
  };
  const Case cases[] = {{"msgLeftStick_Down", "Menu(\"MenuNext\")"},
                        {"msgRightStick_Down", "Menu(\"MenuNext\")"},
                        {"msgLeftStick_Up", "Menu(\"MenuPrevious\")"},
                        {"msgRightStick_Up", "Menu(\"MenuPrevious\")"}};
  // Sent straight to the listener with a number, each stick message moves the selection and prints
  // nothing. Without a number, or with a string, it prints one line and makes no menu call, though
  // the recorder still logs the message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(SendAsScript(c.message, 3.0), "");
    EXPECT_EQ(Deliver(), (Events{std::string(c.message) + "(3)", c.call}));
    EXPECT_EQ(SendAsScript(c.message),
              std::string("Scripting: \"") + c.message + "\" ignored: expects (number), got ()\n");
    EXPECT_EQ(SendAsScript(c.message, std::string("3")),
              std::string("Scripting: \"") + c.message + "\" ignored: expects (number), got (string)\n");
    EXPECT_EQ(Deliver(), (Events{std::string(c.message) + "()", std::string(c.message) + "(\"3\")"}))
        << "only the recorder heard them";
  }
}

// As with the keyboard, a record of another type fails on its type, not on being an engine value.
TEST_F(PadEventsTest, MessagesWithoutAPadRecordAreIgnoredWithOneLine) {
  EXPECT_EQ(SendAsScript("XboxController"), "Scripting: \"XboxController\" ignored: expects (engine value), got ()\n");
  EXPECT_EQ(SendAsScript("XboxController", std::string("A")),
            "Scripting: \"XboxController\" ignored: expects (engine value), got (string)\n");
  EXPECT_EQ(SendAsScript("XboxController", keyboard_),
            "Scripting: \"XboxController\" ignored: expects (XboxControllerHub record), got (engine value)\n");
  EXPECT_EQ(Log(), Events{});
}

}  // namespace
}  // namespace input_events_test
