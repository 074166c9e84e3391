// The names of the messages the input system announces and answers.
#pragma once

#include "Core/MessageKinds.h"

class Keyboard;
class Mouse;
class XboxControllerHub;

namespace msg {

// The devices as read at the end of a frame, queued, each with a full copy of its record.
// (Keyboard record)
inline constexpr Message<Expects({Arg::ValueOf<::Keyboard>})> Keyboard{"Keyboard"};
// (Mouse record)
inline constexpr Message<Expects({Arg::ValueOf<::Mouse>})> Mouse{"Mouse"};
// (XboxControllerHub record)
inline constexpr Message<Expects({Arg::ValueOf<XboxControllerHub>})> XboxController{"XboxController"};

// Pad vibration, sent at once by the scripting system's forward: (pad, left, right).
inline constexpr Message<Expects({Arg::Int, Arg::Number, Arg::Number})> msgSetControllerVibration{
    "msgSetControllerVibration"};

}  // namespace msg
