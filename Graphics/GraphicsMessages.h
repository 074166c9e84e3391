// The names of the messages the renderer answers.
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// Window-state requests, from menus and scripts.
inline constexpr Message<kNoArguments> FullScreenMSG{"FullScreenMSG"};  // toggles full screen
// (resolution name, "1280x720" and the like)
inline constexpr Message<Expects({Arg::String})> ChangeResolution{"ChangeResolution"};

// Effect loading, from the loading screen's scripts.
inline constexpr Message<kNoArguments> LoadShaders{"LoadShaders"};
inline constexpr Message<kNoArguments> LoadRemainingShaders{"LoadRemainingShaders"};

// Sprite colour and alpha, from scripts: (object, r, g, b) or (object, alpha).
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> SetHUDObjectColor{
    "SetHUDObjectColor"};
inline constexpr Message<Expects({Arg::String, Arg::Number})> SetObjectAlpha{"SetObjectAlpha"};
inline constexpr Message<Expects({Arg::String, Arg::Number, Arg::Number, Arg::Number})> SetWorldObjectColor{
    "SetWorldObjectColor"};
inline constexpr Message<Expects({Arg::String, Arg::Number})> SetSpriteWorldObjectAlpha{"SetSpriteWorldObjectAlpha"};
inline constexpr Message<Expects({Arg::String, Arg::Number})> msgSetWorldObjectAlpha{"msgSetWorldObjectAlpha"};

// Skinned-model playback, from scripts: (object, clip) plays the clip from its start.
inline constexpr Message<Expects({Arg::String, Arg::String})> SetAnimation{"SetAnimation"};

}  // namespace msg
