// Per-frame state of the scripting system: the pads' stick-repeat timers and the menu-open flag.
#pragma once

constexpr int STICK_REPEAT_PADS = 4;

// The stick-repeat timer of pad 0 to 3, in seconds (0.0 at start); a pad outside 0 to 3 fails
// the check "Pad index out of range".
double& StickRepeatTimer(int pad);

// Takes `dt` off every timer that is above 0.0; a timer may end below zero.
void AdvanceStickRepeatTimers(double dt);

// Whether a menu is on screen. Written by the menu system; false while it does not exist.
bool IsMenuOpen();
void SetMenuOpen(bool open);
