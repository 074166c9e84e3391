// The pads' script events: sticks with their direction messages, buttons, triggers, and the pad menu controls.
#include <cmath>
#include <cstdint>

#include "AI/Events/InputEvents.h"
#include "AI/Events/StickRepeatTimers.h"
#include "AI/Menu/MenuControls.h"
#include "AI/ScriptEventMessages.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Input/DeviceMessages.h"

namespace {

// Pad button masks.
constexpr std::uint16_t kPadUp = 0x0001;
constexpr std::uint16_t kPadDown = 0x0002;
constexpr std::uint16_t kPadA = 0x1000;
constexpr std::uint16_t kPadB = 0x2000;

struct NamedButton {
  std::uint16_t mask;
  const char* name;
};

// In event order. Each shoulder button is listed twice, under its two names.
constexpr NamedButton kButtons[] = {{0x1000, "A"},  {0x2000, "B"},     {0x0020, "Back"},       {0x0002, "Down"},
                                    {0x0100, "L1"}, {0x0040, "L3"},    {0x0004, "Left"},       {0x0200, "R1"},
                                    {0x0080, "R3"}, {0x0008, "Right"}, {0x0010, "Start"},      {0x0001, "Up"},
                                    {0x4000, "X"},  {0x8000, "Y"},     {0x0100, "LeftBumper"}, {0x0200, "RightBumper"}};

// A stick past this on either axis gives a direction message.
constexpr double kDirectionThreshold = 0.25;
// A stick longer than 0.25 gives its stick event (compared squared).
constexpr double kEventLengthSquared = 0.0625;
// Seconds before the same pad gives its next direction message.
constexpr double kStickRepeatSeconds = 0.2;

enum Direction { kUp, kDown, kLeft, kRight };

// The direction messages by stick (left, right) and Direction.
constexpr MessageOf<msg::msgLeftStick_Up> kDirectionMessages[2][4] = {
    {msg::msgLeftStick_Up, msg::msgLeftStick_Down, msg::msgLeftStick_Left, msg::msgLeftStick_Right},
    {msg::msgRightStick_Up, msg::msgRightStick_Down, msg::msgRightStick_Left, msg::msgRightStick_Right}};

void PostStick(int stick, const MessageOf<msg::scr::ControllerLeftStick>& event, double x, double y,
               std::uint32_t pad) {
  if (std::fabs(x) >= kDirectionThreshold || std::fabs(y) >= kDirectionThreshold)
    PostStickDirection(stick, x, y, static_cast<int>(pad));
  if (x * x + y * y > kEventLengthSquared) {
    Messages().PostMessage(event, static_cast<double>(pad), y, x);
  }
}

void PostButton(const MessageOf<msg::scr::ControllerButton>& event, std::uint32_t pad, const char* name) {
  Messages().PostMessage(event, static_cast<double>(pad), name);
}

}  // namespace

void PostStickDirection(int stick, double x, double y, int pad) {
  // One timer per pad: a message from either stick holds back both.
  double& timer = StickRepeatTimer(pad);
  if (timer > 0.0) return;
  const Direction direction = std::fabs(y) > std::fabs(x) ? (y >= 0.0 ? kUp : kDown) : (x >= 0.0 ? kRight : kLeft);
  Messages().PostMessage(kDirectionMessages[stick == kStickRight ? 1 : 0][direction], static_cast<double>(pad));
  timer = kStickRepeatSeconds;
}

void PostPadStickEvents(const XboxControllerHub& hub, std::uint32_t pad) {
  PostStick(kStickLeft, msg::scr::ControllerLeftStick, hub.GetLeftStickX(pad), hub.GetLeftStickY(pad), pad);
  PostStick(kStickRight, msg::scr::ControllerRightStick, hub.GetRightStickX(pad), hub.GetRightStickY(pad), pad);
}

void PostPadButtonEvents(const XboxControllerHub& hub, std::uint32_t pad) {
  MenuControls* menus = GetMenuControls();
  if (menus != nullptr && hub.IsButtonTriggered(pad, kPadUp)) menus->MenuPrevious();
  if (menus != nullptr && hub.IsButtonTriggered(pad, kPadDown)) menus->MenuNext();
  // A trigger counts as held from the frame it reaches full travel, so that frame gives both events.
  if (hub.GetRightTrigger(pad) != 0.0) PostButton(msg::scr::ControllerButton, pad, "RightTrigger");
  if (hub.GetLeftTrigger(pad) != 0.0) PostButton(msg::scr::ControllerButton, pad, "LeftTrigger");
  for (const NamedButton& button : kButtons) {
    if (hub.IsButtonDown(pad, button.mask)) PostButton(msg::scr::ControllerButton, pad, button.name);
  }
  if (hub.IsRightTriggerTriggered(pad)) PostButton(msg::scr::ControllerButtonTriggered, pad, "RightTrigger");
  if (hub.IsLeftTriggerTriggered(pad)) PostButton(msg::scr::ControllerButtonTriggered, pad, "LeftTrigger");
  for (const NamedButton& button : kButtons) {
    if (!hub.IsButtonTriggered(pad, button.mask)) continue;
    PostButton(msg::scr::ControllerButtonTriggered, pad, button.name);
    if (menus == nullptr) continue;
    if (button.mask == kPadA) menus->MenuSelect();
    if (button.mask == kPadB && IsMenuOpen()) menus->MenuBack();
  }
}

void OnXboxController(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase**, unsigned) {
  const XboxControllerHub* hub = PadsFromMessage(args, argCount, msg::XboxController, "Scripting");
  if (hub == nullptr) return;
  // Every pad, connected or not: an idle one reports nothing.
  for (std::uint32_t pad = 0; pad < XboxControllerHub::kPadCount; ++pad) {
    PostPadStickEvents(*hub, pad);
    PostPadButtonEvents(*hub, pad);
  }
}

void OnStickDown(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (MenuControls* menus = GetMenuControls()) menus->MenuNext();
}

void OnStickUp(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  if (MenuControls* menus = GetMenuControls()) menus->MenuPrevious();
}
