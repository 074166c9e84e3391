// The scripts' device events: the listeners that turn the input system's device copies into "SCR:" events.
#pragma once

#include <cstdint>

#include "Core/MessageListener.h"

class Mouse;
class XboxControllerHub;

// Every listener has the bus form (args, argCount, data, dataCount) and is registered behind the
// scripting system's argument check. Events are queued, so they reach scripts later in the same
// delivery pass; the menu calls run at once, through the installed MenuControls.

// "Keyboard"(Keyboard record): the cheats with Ctrl, held keys, left Ctrl+3 to the main menu,
// keys that went down, then the menu keys. Another engine value prints one line and is ignored.
Listener OnKeyboard;
// "Mouse"(Mouse record): the delta and position after a move, the wheel, then each button's events.
Listener OnMouse;
// "XboxController"(XboxControllerHub record): each pad's stick events, then its button events.
Listener OnXboxController;
// "msgLeftStick_Down" / "msgRightStick_Down"(pad): the menu selection moves on.
Listener OnStickDown;
// "msgLeftStick_Up" / "msgRightStick_Up"(pad): the menu selection moves back.
Listener OnStickUp;

// Stick numbers of PostStickDirection.
constexpr int kStickLeft = 0;
constexpr int kStickRight = 1;

// The pad's two sticks: a direction message for a stick past 0.25 on an axis, and the stick event
// (pad, y, x) while it is longer than 0.25.
void PostPadStickEvents(const XboxControllerHub& hub, std::uint32_t pad);
// The pad's held and pressed triggers and buttons, with the D-pad, A and B menu calls.
void PostPadButtonEvents(const XboxControllerHub& hub, std::uint32_t pad);
// Posts "msg<Left|Right>Stick_<direction>"(pad) unless the pad's stick-repeat timer still runs,
// and starts it again at 0.2 s. The larger axis picks the direction; a tie goes sideways.
void PostStickDirection(int stick, double x, double y, int pad);
// The button's pressed, triggered and released events under `name`.
void PostMouseButtonEvents(const Mouse& mouse, int button, const char* name);
