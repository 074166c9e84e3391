// The names of the messages the renderer answers.
#pragma once

namespace msg {

// Window-state requests, from menus and scripts.
inline constexpr char FullScreenMSG[] = "FullScreenMSG";        // () toggles full screen
inline constexpr char ChangeResolution[] = "ChangeResolution";  // (string resolution name, "1280x720" and the like)

// Effect loading, from the loading screen's scripts.
inline constexpr char LoadShaders[] = "LoadShaders";                    // ()
inline constexpr char LoadRemainingShaders[] = "LoadRemainingShaders";  // ()

}  // namespace msg
