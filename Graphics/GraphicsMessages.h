// The names of the messages the renderer answers.
#pragma once

namespace msg {

// Window-state requests, from menus and scripts.
inline constexpr char FullScreenMSG[] = "FullScreenMSG";        // () toggles full screen
inline constexpr char ChangeResolution[] = "ChangeResolution";  // (string resolution name, "1280x720" and the like)

// Effect loading, from the loading screen's scripts.
inline constexpr char LoadShaders[] = "LoadShaders";                    // ()
inline constexpr char LoadRemainingShaders[] = "LoadRemainingShaders";  // ()

// Sprite colour and alpha, from scripts: (string object, number r, number g, number b) or (string object, number alpha).
inline constexpr char SetHUDObjectColor[] = "SetHUDObjectColor";
inline constexpr char SetObjectAlpha[] = "SetObjectAlpha";
inline constexpr char SetWorldObjectColor[] = "SetWorldObjectColor";
inline constexpr char SetSpriteWorldObjectAlpha[] = "SetSpriteWorldObjectAlpha";
inline constexpr char msgSetWorldObjectAlpha[] = "msgSetWorldObjectAlpha";

// Skinned-model playback, from scripts: (string object, string clip) plays the clip from its start.
inline constexpr char SetAnimation[] = "SetAnimation";

}  // namespace msg
