// The names of the messages the input system announces and answers.
#pragma once

namespace msg {

// The devices as read at the end of a frame, queued, each with a full copy of its record.
inline constexpr char Keyboard[] = "Keyboard";              // (Keyboard record)
inline constexpr char Mouse[] = "Mouse";                    // (Mouse record)
inline constexpr char XboxController[] = "XboxController";  // (XboxControllerHub record)

// Pad vibration, sent at once by the scripting system's forward.
// (int pad, number left, number right)
inline constexpr char msgSetControllerVibration[] = "msgSetControllerVibration";

}  // namespace msg
