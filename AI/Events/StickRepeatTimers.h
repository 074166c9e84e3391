// The pads' stick-repeat timers: how long until a pad's stick may give its next direction message.
#pragma once

constexpr int kStickRepeatPads = 4;

// The stick-repeat timer of pad 0 to 3, in seconds (0.0 at start); a pad outside 0 to 3 fails
// the check "Pad index out of range".
double& StickRepeatTimer(int pad);

// Takes `dt` off every timer that is above 0.0; a timer may end below zero.
void AdvanceStickRepeatTimers(double dt);
