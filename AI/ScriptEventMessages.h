// The names of the events the scripting system posts for scripts from the keyboard, mouse and pads.
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// Posted while the device messages are delivered, for scripts to Listen to (nothing in the engine
// listens): numbers as doubles, pads 0 to 3, names as strings.
namespace scr {
inline constexpr Message<Expects({Arg::String})> Cheat{"SCR:Cheat"};                          // (word)
inline constexpr Message<Expects({Arg::String})> KeyboardPressed{"SCR:KeyboardPressed"};      // (key): held
inline constexpr Message<Expects({Arg::String})> KeyboardTriggered{"SCR:KeyboardTriggered"};  // (key): went down
inline constexpr Message<Expects({Arg::Number, Arg::Number})> MouseDeltaPosition{"SCR:MouseDeltaPosition"};  // (dx, dy)
inline constexpr Message<Expects({Arg::Number, Arg::Number})> MousePosition{"SCR:MousePosition"};            // (x, y)
inline constexpr Message<Expects({Arg::String})> MouseWheel{"SCR:MouseWheel"};                  // ("UP" or "DOWN")
inline constexpr Message<Expects({Arg::String})> MouseButtonPressed{"SCR:MouseButtonPressed"};  // (button): down
inline constexpr Message<Expects({Arg::String})> MouseButtonTriggered{
    "SCR:MouseButtonTriggered"};                                                                  // (button): went down
inline constexpr Message<Expects({Arg::String})> MouseButtonReleased{"SCR:MouseButtonReleased"};  // (button): up
// (pad, y, x)
inline constexpr Message<Expects({Arg::Number, Arg::Number, Arg::Number})> ControllerLeftStick{
    "SCR:ControllerLeftStick"};
inline constexpr Message<Expects({Arg::Number, Arg::Number, Arg::Number})> ControllerRightStick{
    "SCR:ControllerRightStick"};
// (pad, button): held
inline constexpr Message<Expects({Arg::Number, Arg::String})> ControllerButton{"SCR:ControllerButton"};
// (pad, button): went down
inline constexpr Message<Expects({Arg::Number, Arg::String})> ControllerButtonTriggered{
    "SCR:ControllerButtonTriggered"};
}  // namespace scr

// A stick pushed in a direction, at most once per 0.2 s per pad: (pad). The Up and Down ones also
// move the menu selection; scripts may listen to all eight.
inline constexpr Message<Expects({Arg::Number})> msgLeftStick_Up{"msgLeftStick_Up"};
inline constexpr Message<Expects({Arg::Number})> msgLeftStick_Down{"msgLeftStick_Down"};
inline constexpr Message<Expects({Arg::Number})> msgLeftStick_Left{"msgLeftStick_Left"};
inline constexpr Message<Expects({Arg::Number})> msgLeftStick_Right{"msgLeftStick_Right"};
inline constexpr Message<Expects({Arg::Number})> msgRightStick_Up{"msgRightStick_Up"};
inline constexpr Message<Expects({Arg::Number})> msgRightStick_Down{"msgRightStick_Down"};
inline constexpr Message<Expects({Arg::Number})> msgRightStick_Left{"msgRightStick_Left"};
inline constexpr Message<Expects({Arg::Number})> msgRightStick_Right{"msgRightStick_Right"};

}  // namespace msg
