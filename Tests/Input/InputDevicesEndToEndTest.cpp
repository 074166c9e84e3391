// The input system on the real platform: SDL events through the window pump and virtual game
// controllers through the pad layer, read at the end of each frame of a main loop.
#include "Input/InputDevices.h"
#include "Input/InputLibraryInterface.h"

#include "Input/MouseInputFunction.h"
#include "InputSystemFixture.h"
#include "Platform/Pads/Pads.h"
#include "Platform/Window/MessagePump.h"
#include "Platform/Window/SDL2/SdlWindow.h"
#include "Platform/Window/VirtualKeys.h"
#include "Platform/Window/Window.h"
#include "Support/Pools.h"
#include "Support/SdlEvents.h"
#include "Support/VirtualPadFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace input_test {
namespace {

using pad_test::VirtualPad;

// Stands in for the main window's procedure: mouse messages to root "MouseInputFunction",
// activation changes posted as the window messages the input system listens to.
LRESULT MainWindowStandIn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message from WM_MOUSEFIRST to WM_MOUSELAST goes to the root's mouse function. Returning
  // 0 keeps DefWindowProc from handling it as well.
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    CallMouseInputFunction(Root(), window, message, wParam, lParam);
    return 0;
  }
  // The activation is posted, not sent, so it reaches the input system only when the bus next
  // processes messages. In Frame that happens after the window messages and before the input
  // update.
  if (message == WM_ACTIVATE) {
    Messages().PostMessage(LOWORD(wParam) == WA_INACTIVE ? "WindowDeactivated" : "WindowActivated");
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

// input_, bus_, Deliver and ReceivedLog come from InputSystemFixture. PoolTest adds the pools
// under it.
class InputEndToEndTest : public InputSystemFixture<PoolTest> {
 protected:
  void SetUp() override {
    // The class must be registered before CreateWindow can name it. Every message for this window
    // then runs through MainWindowStandIn.
    ASSERT_TRUE(RegisterWindowClass({"InputTestWindow", &MainWindowStandIn}));
    window_ = CreateWindow("InputTestWindow", "input", 640, 480);
    ASSERT_NE(window_, nullptr);
    ASSERT_TRUE(StartPads());  // so that virtual pads can be attached before the first read
    // Pumping and then flushing drops whatever window creation queued. The first Frame then sees
    // only the events a test pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Load and Start print lines. They are captured and thrown away so the log stays readable.
    testing::internal::CaptureStdout();
    input_.Load();
    input_.Start();
    testing::internal::GetCapturedStdout();
  }
  void TearDown() override {
    // Exit runs before the window is destroyed. IsWindow keeps TearDown from destroying a handle
    // that no longer names a window.
    testing::internal::CaptureStdout();
    input_.Exit();
    testing::internal::GetCapturedStdout();
    if (IsWindow(window_)) DestroyWindow(window_);
    UnregisterWindowClass("InputTestWindow");
  }

  // One turn of the main loop: window messages, the bus, then the systems' updates (input last).
  void Frame() {
    MSG msg;
    while (PeekMessage(&msg)) DispatchMessage(&msg);
    bus_.ProcessMessages(-1);
    input_.Update(0.016f);
  }

  // Pushed events carry this window's SDL id so that the pump routes them to window_.
  Uint32 WindowId() const { return SDL_GetWindowID(GetSdlWindow(window_)); }

  void PushKey(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
    sdl_events::Push(sdl_events::Key(WindowId(), down, sym, scancode));
  }
  void PushMotion(int x, int y) { sdl_events::Push(sdl_events::Motion(WindowId(), x, y)); }
  void PushButton(bool down, Uint8 button, int x, int y) {
    sdl_events::Push(sdl_events::Button(WindowId(), down, button, x, y));
  }
  void PushWheel(int notches, int x, int y) {
    // The notch count is passed both as an integer and as a float.
    sdl_events::Push(sdl_events::Wheel(WindowId(), notches, static_cast<float>(notches), x, y));
  }
  void PushFocus(bool gained) { sdl_events::Push(sdl_events::Focus(WindowId(), gained)); }

  // The record of the first delivered message of that name; fails the test when there is none.
  const Received& Get(const std::string& name) {
    // Only the first match is returned. A test that posts the same name twice before a Deliver
    // reads the older copy.
    for (const Received& received : ReceivedLog()) {
      if (received.name == name) return received;
    }
    ADD_FAILURE() << "no \"" << name << "\" message";
    // A static empty record is returned so the caller can keep reading after the failure is
    // recorded.
    static const Received none;
    return none;
  }

  HWND window_ = nullptr;
};

TEST_F(InputEndToEndTest, KeyEventsReachTheKeyboardMessage) {
  PushKey(true, SDLK_a, SDL_SCANCODE_A);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"}));
  // In the first frame after the press, the key is triggered. In the next frame it is only held,
  // yet the Keyboard message is still posted.
  EXPECT_TRUE(Get("Keyboard").keyboard.IsKeyTriggered('A'));
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"}));
  EXPECT_TRUE(Get("Keyboard").keyboard.IsKeyDown('A'));

  // Keypad Enter is expected to read as VK_RETURN. Left Ctrl is expected to set both the generic
  // VK_CONTROL and VK_LCONTROL, but not VK_RCONTROL.
  PushKey(true, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  PushKey(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  Frame();
  Deliver();
  const Keyboard& keys = Get("Keyboard").keyboard;
  EXPECT_TRUE(keys.IsKeyTriggered(VK_RETURN));
  EXPECT_TRUE(keys.IsKeyTriggered(VK_CONTROL));
  EXPECT_TRUE(keys.IsKeyTriggered(VK_LCONTROL));
  EXPECT_FALSE(keys.IsKeyTriggered(VK_RCONTROL));
  EXPECT_TRUE(keys.IsKeyDown('A'));

  PushKey(false, SDLK_a, SDL_SCANCODE_A);
  PushKey(false, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
  PushKey(false, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  Frame();
  // Releasing all three keys is posted once. The frame after it posts only the mouse.
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse"})) << "the release is a change";
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"});
}

TEST_F(InputEndToEndTest, MouseEventsReachTheMouseMessageThroughTheWindowProcedure) {
  PushMotion(100, 80);
  Frame();
  Deliver();
  EXPECT_EQ(Get("Mouse").mouse.GetPosition()->x, 100);
  EXPECT_EQ(Get("Mouse").mouse.GetPosition()->y, 80);

  PushMotion(105, 78);
  PushButton(true, SDL_BUTTON_LEFT, 105, 78);
  Frame();
  Deliver();
  const Mouse& pressed = Get("Mouse").mouse;
  EXPECT_TRUE(pressed.IsButtonTriggered(kMouseButtonLeft));
  EXPECT_TRUE(pressed.IsButtonUp(kMouseButtonRight));
  // The button event brings no movement of its own, because it lands where the motion event left
  // the pointer.
  EXPECT_EQ(pressed.GetDeltaPosition()->x, 0) << "the click came after the move, where the pointer rests";

  PushMotion(110, 70);
  Frame();
  Deliver();
  const Mouse& moved = Get("Mouse").mouse;
  EXPECT_TRUE(moved.IsButtonDown(kMouseButtonLeft));
  EXPECT_FALSE(moved.IsButtonTriggered(kMouseButtonLeft));
  // The delta is previous minus current. For x that is 105 - 110 = -5, and for y it is 78 - 70 =
  // 8.
  EXPECT_EQ(moved.GetDeltaPosition()->x, -5) << "moving right gives a negative delta";
  EXPECT_EQ(moved.GetDeltaPosition()->y, 8);

  // A wheel of -1 reads as MOUSE_WHEEL_DOWN for one frame only. The next idle frame reads
  // MOUSE_WHEEL_NONE again.
  PushWheel(-1, 110, 70);
  PushButton(false, SDL_BUTTON_LEFT, 110, 70);
  Frame();
  Deliver();
  const Mouse& wheeled = Get("Mouse").mouse;
  EXPECT_EQ(*wheeled.GetWheel(), MOUSE_WHEEL_DOWN);
  EXPECT_EQ(wheeled.GetPosition()->x, 110);
  EXPECT_EQ(wheeled.GetDeltaPosition()->x, 0);
  EXPECT_TRUE(wheeled.IsButtonUp(kMouseButtonLeft));
  Frame();
  Deliver();
  EXPECT_EQ(*Get("Mouse").mouse.GetWheel(), MOUSE_WHEEL_NONE);
}

TEST_F(InputEndToEndTest, PadsTakeAndFreeSlotsAndReportTheirControls) {
  // The pads take slots in the order they are created: first gets 0 and second gets 1. first is
  // held by a pointer so it can be unplugged partway through.
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Mouse", "XboxController"})) << "arrivals are news";
  EXPECT_TRUE(Get("XboxController").pads.IsPadConnected(0));
  EXPECT_TRUE(Get("XboxController").pads.IsPadConnected(1));
  EXPECT_FALSE(Get("XboxController").pads.IsPadConnected(2));
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"}) << "resting pads are idle";

  second.SetButton(SDL_CONTROLLER_BUTTON_A, true);
  first->SetAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed fully up
  first->SetTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Frame();
  Deliver();
  const XboxControllerHub& hub = Get("XboxController").pads;
  EXPECT_TRUE(hub.IsButtonTriggered(1, XINPUT_GAMEPAD_A));
  EXPECT_FALSE(hub.IsButtonTriggered(0, XINPUT_GAMEPAD_A));
  // SDL's up (-32768) is expected to come back as +1.0 on the hub's left stick Y.
  EXPECT_NEAR(hub.GetLeftStickY(0), 1.0f, 1e-4);
  EXPECT_TRUE(hub.IsRightTriggerTriggered(0));

  // Destroying the virtual pad unplugs it. Slot 0 then reads as disconnected with zeroed controls,
  // while slot 1 keeps its held A.
  first.reset();
  Frame();
  Deliver();
  const XboxControllerHub& released = Get("XboxController").pads;
  EXPECT_FALSE(released.IsPadConnected(0));
  EXPECT_EQ(released.GetLeftStickY(0), 0.0f);
  EXPECT_EQ(released.GetRightTrigger(0), 0.0);
  EXPECT_TRUE(released.IsButtonDown(1, XINPUT_GAMEPAD_A));

  // Releasing A is posted once as a change. Only the frame after that is idle.
  second.SetButton(SDL_CONTROLLER_BUTTON_A, false);
  Frame();
  Deliver();
  Frame();
  EXPECT_EQ(Deliver(), Names{"Mouse"}) << "the unplugged pad has gone idle";

  // The new pad takes the lowest free slot, which is 0.
  VirtualPad third;
  Frame();
  Deliver();
  EXPECT_TRUE(Get("XboxController").pads.IsPadConnected(0)) << "the freed slot is taken again";
}

TEST_F(InputEndToEndTest, AVibrationRequestReachesTheVirtualPad) {
  VirtualPad pad;
  Frame();
  // SendImmediate is handled synchronously, so the rumble can be checked at once. Speed 0.5
  // becomes 32767 (0.5 x 65535, truncated) and 1.0 becomes 65535.
  bus_.SendImmediate("msgSetControllerVibration", MakeAbstractPointer(0), MakeAbstractPointer(0.5),
                     MakeAbstractPointer(1.0));
  ASSERT_EQ(pad.Rumbles().size(), 1u);
  EXPECT_EQ(pad.Rumbles()[0], std::make_pair(Uint16{32767}, Uint16{65535}));

  testing::internal::CaptureStdout();
  // Pad 7 is out of range, and 0.0 is a floating-point index. Both requests print a line and never
  // reach the pad.
  bus_.SendImmediate("msgSetControllerVibration", MakeAbstractPointer(7), MakeAbstractPointer(1.0),
                     MakeAbstractPointer(1.0));
  bus_.SendImmediate("msgSetControllerVibration", MakeAbstractPointer(0.0), MakeAbstractPointer(1.0),
                     MakeAbstractPointer(1.0));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(pad.Rumbles().size(), 1u);

  // A request of all zeros still reaches the pad as a rumble of (0, 0).
  bus_.SendImmediate("msgSetControllerVibration", MakeAbstractPointer(0), MakeAbstractPointer(0.0),
                     MakeAbstractPointer(0.0));
  ASSERT_EQ(pad.Rumbles().size(), 2u);
  EXPECT_EQ(pad.Rumbles()[1], std::make_pair(Uint16{0}, Uint16{0}));
}

TEST_F(InputEndToEndTest, NothingIsPostedWhileTheWindowIsInactiveOrTheLoadingScreenIsCurrent) {
  VirtualPad pad;
  Frame();
  Deliver();

  PushFocus(false);
  Frame();  // the deactivation is delivered before the input update of the same frame
  EXPECT_EQ(Deliver(), Names{});
  // These changes happen while the window is inactive. They show up as triggered only after
  // reactivation, because the state is compared with the last poll before deactivation.
  PushKey(true, SDLK_SPACE, SDL_SCANCODE_SPACE);
  pad.SetButton(SDL_CONTROLLER_BUTTON_X, true);
  Frame();
  EXPECT_EQ(Deliver(), Names{});

  PushFocus(true);
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse", "XboxController"}));
  EXPECT_TRUE(Get("Keyboard").keyboard.IsKeyTriggered(VK_SPACE));
  EXPECT_TRUE(Get("XboxController").pads.IsButtonTriggered(0, XINPUT_GAMEPAD_X));

  // While the level is exactly "LoadingScreen", every frame posts nothing. Returning to another
  // level posts all three devices, since space and X are still held.
  SetCurrentLevel("LoadingScreen");
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
    EXPECT_EQ(Deliver(), Names{});
  }
  SetCurrentLevel("Arena");
  Frame();
  EXPECT_EQ(Deliver(), (Names{"Keyboard", "Mouse", "XboxController"}));
}

}  // namespace
}  // namespace input_test
