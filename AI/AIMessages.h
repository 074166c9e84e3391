// The names of the messages the scripting system answers.
#pragma once

namespace msg {

// A line for the console, from scripts and menus.
inline constexpr char ConsolePrint[] = "ConsolePrint";  // (string text)

}  // namespace msg
