// The names of the events the scripting system posts for scripts from the keyboard, mouse and pads.
#pragma once

namespace msg {

// Posted while the device messages are delivered, for scripts to Listen to (nothing in the engine
// listens): numbers as doubles, pads 0 to 3, names as strings.
namespace scr {
inline constexpr char Cheat[] = "SCR:Cheat";                                // (string word)
inline constexpr char KeyboardPressed[] = "SCR:KeyboardPressed";            // (string key): held
inline constexpr char KeyboardTriggered[] = "SCR:KeyboardTriggered";        // (string key): went down
inline constexpr char MouseDeltaPosition[] = "SCR:MouseDeltaPosition";      // (number dx, dy)
inline constexpr char MousePosition[] = "SCR:MousePosition";                // (number x, y)
inline constexpr char MouseWheel[] = "SCR:MouseWheel";                      // (string "UP" or "DOWN")
inline constexpr char MouseButtonPressed[] = "SCR:MouseButtonPressed";      // (string button): down
inline constexpr char MouseButtonTriggered[] = "SCR:MouseButtonTriggered";  // (string button): went down
inline constexpr char MouseButtonReleased[] = "SCR:MouseButtonReleased";    // (string button): up
inline constexpr char ControllerLeftStick[] = "SCR:ControllerLeftStick";    // (number pad, y, x)
inline constexpr char ControllerRightStick[] = "SCR:ControllerRightStick";  // (number pad, y, x)
inline constexpr char ControllerButton[] = "SCR:ControllerButton";          // (number pad, string button): held
inline constexpr char ControllerButtonTriggered[] = "SCR:ControllerButtonTriggered";  // (number pad, string button)
}  // namespace scr

// A stick pushed in a direction, at most once per 0.2 s per pad (number pad). The Up and Down
// ones also move the menu selection; scripts may listen to all eight.
inline constexpr char msgLeftStick_Up[] = "msgLeftStick_Up";
inline constexpr char msgLeftStick_Down[] = "msgLeftStick_Down";
inline constexpr char msgLeftStick_Left[] = "msgLeftStick_Left";
inline constexpr char msgLeftStick_Right[] = "msgLeftStick_Right";
inline constexpr char msgRightStick_Up[] = "msgRightStick_Up";
inline constexpr char msgRightStick_Down[] = "msgRightStick_Down";
inline constexpr char msgRightStick_Left[] = "msgRightStick_Left";
inline constexpr char msgRightStick_Right[] = "msgRightStick_Right";

}  // namespace msg
