// Test support for the scripts' device events: the scripting system's listeners on a bus, device
// records fed by fake sources, a stand-in menu system, and a log of what reaches scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "AI/AILibraryInterface.h"
#include "AI/Events/StickRepeatTimers.h"
#include "AI/Menu/MenuControls.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/MessageHandler.h"
#include "Input/FakeDevices.h"
#include "Input/Keyboard.h"
#include "Input/Mouse.h"
#include "Input/XboxControllerHub.h"
#include "Platform/Window/WindowMessages.h"

namespace input_events_test {

using Events = std::vector<std::string>;

// clang-format off
// Every message the device events can post, and the stand-in menu's record of its calls.
inline const char* const kRecorded[] = {
    "SCR:Cheat", "SCR:KeyboardPressed", "SCR:KeyboardTriggered", "SCR:MouseDeltaPosition", "SCR:MousePosition",
    "SCR:MouseWheel", "SCR:MouseButtonPressed", "SCR:MouseButtonTriggered", "SCR:MouseButtonReleased",
    "SCR:ControllerLeftStick", "SCR:ControllerRightStick", "SCR:ControllerButton", "SCR:ControllerButtonTriggered",
    "msgLeftStick_Up", "msgLeftStick_Down", "msgLeftStick_Left", "msgLeftStick_Right", "msgRightStick_Up",
    "msgRightStick_Down", "msgRightStick_Left", "msgRightStick_Right", "Menu"};
// clang-format on

inline Events& Log() {
  static Events log;
  return log;
}

// A double to four digits (stick values are scaled from raw integer axes), an int as i:<value>
// (scripts never see one), a string quoted, anything else "?".
inline std::string Render(AbstractPointerBase* box) {
  char text[64];
  switch (box->GetType()) {
    case ARG_DOUBLE: std::snprintf(text, sizeof text, "%.4g", *static_cast<double*>(box->GetValue())); return text;
    case ARG_INT: return "i:" + std::to_string(*static_cast<int*>(box->GetValue()));
    case ARG_STRING: return "\"" + *static_cast<std::string*>(box->GetValue()) + "\"";
    default: return "?";
  }
}

// data[0] holds the message's name: "Name(arg,arg)" per delivery.
inline void Record(AbstractPointerBase** args, unsigned count, AbstractPointerBase** data, unsigned) {
  std::string line = *static_cast<std::string*>(data[0]->GetValue()) + "(";
  for (unsigned i = 0; i < count; ++i) line += (i > 0 ? "," : "") + Render(args[i]);
  Log().push_back(line + ")");
}

// Posts each call as "Menu"(operation[, menu]), so the log shows where the call fell among the
// events the same listener posted.
class FakeMenus final : public MenuControls {
 public:
  void MenuPrevious() override { Post("MenuPrevious"); }
  void MenuNext() override { Post("MenuNext"); }
  void MenuSelect() override { Post("MenuSelect"); }
  void MenuBack() override { Post("MenuBack"); }
  void GotoMenu(const char* menu) override {
    Messages().PostMessage("Menu", MakeAbstractPointer("GotoMenu"), MakeAbstractPointer(menu));
  }

 private:
  static void Post(const char* operation) { Messages().PostMessage("Menu", MakeAbstractPointer(operation)); }
};

// Virtual-key codes the tests press.
constexpr std::uint8_t kControl = 0x11;
constexpr std::uint8_t kLeftControl = 0xA2;
constexpr std::uint8_t kRightControl = 0xA3;

class InputEventsTest : public input_test::FakeDevicesTest {
 protected:
  InputEventsTest() { InternKnownKeys(); }

  void SetUp() override {
    Log().clear();
    root_.Add<Database>("Systems")->Add<MessageHandler*>(&bus_, "MessageHandler");
    root_.Add<std::string>(std::string(), "CurrentLevel");
    void* args[4] = {&root_, &table_, nullptr, nullptr};
    ai_.Synchronize(args, 4);
    for (const char* name : kRecorded) {
      bus_.AddListener(name, &Record, MakeAbstractPointer(std::string(name)), MakeAbstractPointer(0), "log");
    }
    testing::internal::CaptureStdout();
    ai_.Start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "StartAI\n");
    SetMenuControls(&menus_);
  }

  void TearDown() override {
    SetMenuControls(nullptr);
    SetMenuOpen(false);
    testing::internal::CaptureStdout();
    ai_.Exit();
    testing::internal::GetCapturedStdout();
    for (int pad = 0; pad < kStickRepeatPads; ++pad) StickRepeatTimer(pad) = 0.0;
    GetCoreServices() = CoreServices{};
  }

  // Delivers everything queued and returns what was logged meanwhile.
  Events Deliver() {
    bus_.ProcessMessages(-1);
    Events events;
    events.swap(Log());
    return events;
  }

  // One poll with exactly `down` held, its copy delivered: the events it gave.
  Events KeyboardPoll(std::initializer_list<std::uint8_t> down) {
    input_test::Fake().keys.fill(0);
    for (std::uint8_t key : down) input_test::SetKey(key, true);
    keyboard_.Poll();
    bus_.PostMessage("Keyboard", MakeAbstractPointer(keyboard_));
    return Deliver();
  }

  // A window message to the mouse at (x, y).
  void MouseMessage(UINT message, int x, int y, WPARAM wParam = 0) {
    mouse_.OnWindowMessage(nullptr, message, wParam, MAKELPARAM(x, y));
  }
  // One frame's latch, its copy delivered.
  Events MouseFrame() {
    mouse_.Latch();
    bus_.PostMessage("Mouse", MakeAbstractPointer(mouse_));
    return Deliver();
  }

  // One frame with the pads as set: the poll, the copy delivered, then the scripting system's
  // update of `dt` (which counts the stick-repeat timers down).
  Events PadFrame(float dt = 1.0f / 60.0f) {
    pads_.Update();
    bus_.PostMessage("XboxController", MakeAbstractPointer(pads_));
    Events events = Deliver();
    ai_.Update(dt);
    return events;
  }

  // Sends `message` with `args` at once, as a script could; returns what it printed.
  template <class... Ts>
  std::string SendAsScript(const char* message, Ts... args) {
    testing::internal::CaptureStdout();
    bus_.SendImmediate(message, MakeAbstractPointer(args)...);
    bus_.ProcessMessages(-1);
    return testing::internal::GetCapturedStdout();
  }

  Database root_;
  MessageHandler bus_;
  AIInterface ai_;
  FakeMenus menus_;
  Keyboard keyboard_;
  Mouse mouse_;
  XboxControllerHub pads_;
};

}  // namespace input_events_test
