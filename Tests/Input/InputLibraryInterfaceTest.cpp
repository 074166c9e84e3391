// The input system over fake devices: phases, the device messages and their copies, the gates,
// and the vibration request.
#include "Input/InputDevices.h"
#include "Input/InputLibraryInterface.h"

#include "FakeDevices.h"
#include "Input/MouseInputFunction.h"
#include "InputSystemFixture.h"
#include "Platform/Window/VirtualKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace input_test {
namespace {

// These tests run over the fake devices in FakeDevicesTest, so nothing here reads real hardware.
class InputSystemTest : public InputSystemFixture<FakeDevicesTest> {
 protected:
  void StartInput() {
    testing::internal::CaptureStdout();
    input_.Load();
    input_.Start();
    // The exact printout checks that Load and Start each ran once, in that order.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "LoadInput\nStartInput\n");
  }
  // One frame's end: the input update (messages go out at the next delivery).
  void Frame() { input_.Update(0.016f); }
  void MouseMessage(UINT message, int x, int y, WPARAM wParam = 0) {
    // The mouse function is called directly, with no window. MAKELPARAM puts x in the low word and
    // y in the high word.
    CallMouseInputFunction(root_, nullptr, message, wParam, MAKELPARAM(x, y));
  }
  // Sends "msgSetControllerVibration" and returns what it printed.
  template <class... Ts>
  std::string Vibrate(Ts... args) {
    testing::internal::CaptureStdout();
    // Each argument is wrapped by its own type, so an int, a double or a string drives how the
    // request is parsed.
    bus_.SendImmediate("msgSetControllerVibration", MakeAbstractPointer(args)...);
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(InputSystemTest, PhasesRegisterAndRemoveTheListenersAndKeepTheRootEntries) {
  // Before Start the window is not counted as active, so an update posts nothing.
  EXPECT_FALSE(GetInputDevices().windowActive) << "nothing is read before Start";
  Frame();
  EXPECT_EQ(Deliver(), Names{});

  StartInput();
  EXPECT_TRUE(GetInputDevices().windowActive);
  for (const char* name : {"msgSetControllerVibration", "WindowActivated", "WindowDeactivated"}) {
    EXPECT_EQ(bus_.GetListenerCount(name), 1u) << name;
  }
  // The root entries are checked after Start. Later, Exit and Unload remove the listeners but keep
  // these entries.
  EXPECT_EQ(root_.GetType("InputFunction"), META_OTHER);
  EXPECT_EQ(root_.GetType("MouseInputFunction"), META_OTHER);

  testing::internal::CaptureStdout();
  input_.Exit();
  input_.Unload();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ExitInput\nUnloadInput\n");
  for (const char* name : {"msgSetControllerVibration", "WindowActivated", "WindowDeactivated"}) {
    EXPECT_EQ(bus_.GetListenerCount(name), 0u) << name;
  }
  // Mouse messages after Exit still reach the mouse.
  MouseMessage(WM_LBUTTONDOWN, 3, 4);
  EXPECT_EQ(GetInputDevices().mouse.GetPosition()->x, 3);
}

TEST_F(InputSystemTest, AnIdleFramePostsOnlyTheMouse) {
  StartInput();
  Frame();
  // The mouse is posted every active frame, even with no input at all.
  EXPECT_EQ(Deliver(), Names{"Mouse"});
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"});
}

TEST_F(InputSystemTest, KeyboardIsPostedWhenAKeyChangesOrIsHeld) {
  StartInput();
  SetKey('A', true);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"}));
  EXPECT_TRUE(ReceivedLog()[0].keyboard.IsKeyTriggered('A'));
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"})) << "held";
  EXPECT_TRUE(ReceivedLog()[0].keyboard.IsKeyDown('A'));
  SetKey('A', false);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"})) << "released: a change";
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"});

  // A change among keys 0 to 5 alone (a mouse-button byte) posts no keyboard.
  SetKey(VK_LBUTTON, true);
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"});
  Frame();
  // On the second frame the byte is no longer a change but is held, and a held byte counts.
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"})) << "but once held it counts as a held key";
}

TEST_F(InputSystemTest, EachMessageCarriesACopyTakenWhenItWasPosted) {
  StartInput();
  SetKey(VK_ESCAPE, true);
  MouseMessage(WM_RBUTTONDOWN, 50, 60);
  // Two frames run before one Deliver. Each posted message must carry its own snapshot, not a view
  // of the live devices.
  Frame();
  // The devices move on before the first frame's messages are delivered.
  SetKey(VK_ESCAPE, false);
  MouseMessage(WM_RBUTTONUP, 70, 80);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse", "Keyboard", "Mouse"}));
  const std::vector<Received>& log = ReceivedLog();
  EXPECT_TRUE(log[0].keyboard.IsKeyTriggered(VK_ESCAPE));
  EXPECT_TRUE(log[1].mouse.IsButtonTriggered(kMouseButtonRight));
  EXPECT_EQ(log[1].mouse.GetPosition()->x, 50);
  EXPECT_FALSE(log[2].keyboard.IsKeyTriggered(VK_ESCAPE));
  EXPECT_TRUE(log[3].mouse.IsButtonUp(kMouseButtonRight));
  EXPECT_EQ(log[3].mouse.GetPosition()->x, 70);
}

TEST_F(InputSystemTest, CopiesGoBackToThePoolsAfterDelivery) {
  StartInput();
  SetPad(2, XINPUT_GAMEPAD{XINPUT_GAMEPAD_A});
  SetKey('Q', true);
  Frame();
  Deliver();
  // The count taken after the first Deliver is the baseline. Five more frames of three messages
  // each must leave it unchanged, so every copy is returned.
  const unsigned settled = BlocksInUse();
  for (int frame = 0; frame < 5; ++frame) {
    Frame();
    EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse", "XboxController"}));
  }
  EXPECT_EQ(BlocksInUse(), settled);
}

TEST_F(InputSystemTest, PadsArePostedWhileAnyPadIsActive) {
  StartInput();
  XINPUT_GAMEPAD pad;
  pad.wButtons = XINPUT_GAMEPAD_B;
  pad.sThumbRX = 30000;
  SetPad(3, pad);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Mouse", "XboxController"}));
  const XboxControllerHub& copy = ReceivedLog()[1].pads;
  EXPECT_TRUE(copy.IsButtonTriggered(3, XINPUT_GAMEPAD_B));
  // The expected value 0.91555 matches 30000 / 32767.
  EXPECT_NEAR(copy.GetRightStickX(3), 0.91555, 1e-4);
  EXPECT_FALSE(copy.IsPadConnected(0)) << "the whole hub travels, idle pads included";

  pad.sThumbRX = 0;
  pad.wButtons = XINPUT_GAMEPAD_BACK;
  SetPad(3, pad);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Mouse", "XboxController"}));
  Frame();
  // The change to BACK is posted once. After that, BACK alone does not keep the pad posted.
  EXPECT_EQ(Deliver(), Names{"Mouse"}) << "BACK alone keeps no pad active";
}

TEST_F(InputSystemTest, AnUnpluggedPadIsPostedReleasedOnceThenGoesQuiet) {
  StartInput();
  SetPad(0, XINPUT_GAMEPAD{XINPUT_GAMEPAD_START});
  Frame();
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Mouse", "XboxController", "Mouse", "XboxController"}));
  // Once disconnected, the fake read scribbles buttons, trigger, stick and packet number. The
  // record must ignore that and post the pad once as released and unplugged.
  Fake().connected[0] = false;
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Mouse", "XboxController"}));
  EXPECT_FALSE(ReceivedLog()[1].pads.IsButtonDown(0, XINPUT_GAMEPAD_START));
  EXPECT_FALSE(ReceivedLog()[1].pads.IsPadConnected(0));
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(Deliver(), Names{"Mouse"});
  }
}

TEST_F(InputSystemTest, NothingIsReadWhileTheWindowIsInactive) {
  StartInput();
  bus_.PostMessage("WindowDeactivated");
  Deliver();
  EXPECT_FALSE(GetInputDevices().windowActive);
  SetKey('G', true);
  SetPad(1, XINPUT_GAMEPAD{XINPUT_GAMEPAD_Y});
  MouseMessage(WM_LBUTTONDOWN, 9, 9);  // still reaches the pending state
  // The pad read counter proves that an inactive window makes no pad reads at all.
  const unsigned reads = Fake().padReads;
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(Deliver(), Names{});
  }
  EXPECT_EQ(Fake().padReads, reads);

  bus_.PostMessage("WindowActivated");
  Deliver();
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse", "XboxController"}));
  // G, the left button and Y changed while the window was inactive. They are triggered because
  // they are compared with the poll before deactivation.
  EXPECT_TRUE(ReceivedLog()[0].keyboard.IsKeyTriggered('G'));
  EXPECT_TRUE(ReceivedLog()[1].mouse.IsButtonTriggered(kMouseButtonLeft));
  EXPECT_TRUE(ReceivedLog()[2].pads.IsButtonTriggered(1, XINPUT_GAMEPAD_Y));
}

TEST_F(InputSystemTest, TheLoadingScreenGateMatchesTheNameExactly) {
  StartInput();
  struct Case {
    const char* level;
    bool gated;
  };
  // clang-format off
  const Case cases[] = {{"LoadingScreen", true}, {"LoadingScreen2", false}, {"loadingscreen", false},
                        {"Loading", false},      {"", false},               {"Arena", false}};
  // clang-format on
  for (const Case& c : cases) {
    // Only the exact, case-sensitive name "LoadingScreen" gates. An empty Deliver is the gated
    // case.
    SetCurrentLevel(c.level);
    Frame();
    EXPECT_EQ(Deliver().empty(), c.gated) << '"' << c.level << '"';
  }
  root_.Remove("CurrentLevel");
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"}) << "a missing level does not gate";
  // An integer entry under the level's name is not treated as a level name.
  root_.Add(5, "CurrentLevel");
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"}) << "nor does a level entry of another type";
}

TEST_F(InputSystemTest, TheLoadingScreenKeepsTheStateFromBeforeIt) {
  StartInput();
  Frame();
  Deliver();
  SetCurrentLevel("LoadingScreen");
  SetKey('X', true);
  MouseMessage(WM_MBUTTONDOWN, 1, 1);
  const unsigned reads = Fake().padReads;
  // Two gated frames make no pad reads and post nothing.
  Frame();
  Frame();
  EXPECT_EQ(Deliver(), Names{});
  EXPECT_EQ(Fake().padReads, reads);

  SetCurrentLevel("Arena");
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"}));
  // X and the middle button changed during the loading screen. They read as triggered in the first
  // frame after it.
  EXPECT_TRUE(ReceivedLog()[0].keyboard.IsKeyTriggered('X')) << "compared with the poll before the loading screen";
  EXPECT_TRUE(ReceivedLog()[1].mouse.IsButtonTriggered(kMouseButtonMiddle));
}

TEST_F(InputSystemTest, VibrationRequestsReachTheirPadClamped) {
  StartInput();
  Fake().connected[1] = true;
  // A request prints nothing when accepted. Speed 2.5 clamps to 65535.
  EXPECT_EQ(Vibrate(1, 2.5, 0.0), "");
  ASSERT_EQ(Fake().vibrations.size(), 1u);
  EXPECT_EQ(Fake().vibrations[0].index, 1u);
  EXPECT_EQ(Fake().vibrations[0].left, 65535);
  EXPECT_EQ(Fake().vibrations[0].right, 0);

  // Pad 0 is not connected, yet the request still reaches the pad layer and prints nothing. NaN
  // becomes 0, and 0.5 becomes 32767.
  EXPECT_EQ(Vibrate(0, std::numeric_limits<double>::quiet_NaN(), 0.5), "");
  ASSERT_EQ(Fake().vibrations.size(), 2u);
  EXPECT_EQ(Fake().vibrations[1].index, 0u);
  EXPECT_EQ(Fake().vibrations[1].left, 0) << "NaN counts as 0";
  EXPECT_EQ(Fake().vibrations[1].right, 32767);
}

TEST_F(InputSystemTest, MalformedVibrationRequestsAreIgnoredWithOneLine) {
  StartInput();
  // The cases are, in order: too few arguments, a double or string index, a string speed, an
  // integer speed, and indexes 4, -1 and INT_MIN out of range.
  const std::string lines[] = {
      Vibrate(),
      Vibrate(1),
      Vibrate(1, 0.5),
      Vibrate(1.0, 0.5, 0.5),  // a script's number for the pad
      Vibrate(1, std::string("fast"), 0.5),
      Vibrate(1, 0.5, 1),
      Vibrate(std::string("pad"), 0.5, 0.5),
      Vibrate(4, 0.5, 0.5),
      Vibrate(-1, 0.5, 0.5),
      Vibrate(std::numeric_limits<int>::min(), 0.5, 0.5),
  };
  for (const std::string& line : lines) {
    // Each malformed request yields exactly one line with the fixed prefix.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_EQ(line.rfind("Input: \"msgSetControllerVibration\" ignored: ", 0), 0u) << line;
  }
  EXPECT_EQ(lines[0], "Input: \"msgSetControllerVibration\" ignored: expects (int, number, number), got ()\n");
  EXPECT_EQ(lines[7], "Input: \"msgSetControllerVibration\" ignored: pad 4 is not 0 to 3\n");
  // No malformed request reaches the pad layer.
  EXPECT_TRUE(Fake().vibrations.empty());
  // An argument past the two speeds is not looked at.
  EXPECT_EQ(Vibrate(1, 0.5, 0.5, 0.5), "");
  ASSERT_EQ(Fake().vibrations.size(), 1u);
  EXPECT_EQ(Fake().vibrations[0].index, 1u);
}

TEST_F(InputSystemTest, DeviceMessageReadersRefuseWhatIsNotTheirRecord) {
  StartInput();
  Frame();
  testing::internal::CaptureStdout();
  ReceivedLog().clear();
  // A number, no argument, and a Mouse value are each refused by the Keyboard reader with one
  // line, and nothing is recorded.
  bus_.SendImmediate("Keyboard", MakeAbstractPointer(1.0));
  bus_.SendImmediate("Keyboard");
  bus_.SendImmediate("Keyboard", MakeAbstractPointer(GetInputDevices().mouse));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed,
            "Input: \"Keyboard\" ignored: expects (engine value), got (number)\n"
            "Input: \"Keyboard\" ignored: expects (engine value), got ()\n"
            "Input: \"Keyboard\" ignored: expects (Keyboard record), got (engine value)\n");
  EXPECT_TRUE(ReceivedLog().empty());
}

}  // namespace
}  // namespace input_test
