// The names of the messages the input system announces and answers.
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// The devices as read at the end of a frame, queued, each with a full copy of its record.
inline constexpr Message<Expects({Arg::Value})> Keyboard{"Keyboard"};              // (Keyboard record)
inline constexpr Message<Expects({Arg::Value})> Mouse{"Mouse"};                    // (Mouse record)
inline constexpr Message<Expects({Arg::Value})> XboxController{"XboxController"};  // (XboxControllerHub record)

// Pad vibration, sent at once by the scripting system's forward: (pad, left, right).
inline constexpr Message<Expects({Arg::Int, Arg::Number, Arg::Number})> msgSetControllerVibration{
    "msgSetControllerVibration"};

}  // namespace msg
