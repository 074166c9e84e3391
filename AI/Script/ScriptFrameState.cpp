// The stick-repeat timers and the menu-open flag, process-wide.
#include "AI/Script/ScriptFrameState.h"

#include "Core/Assert.h"

namespace {

double gStickRepeatTimers[STICK_REPEAT_PADS] = {0.0, 0.0, 0.0, 0.0};
bool gMenuOpen = false;

}  // namespace

double& StickRepeatTimer(int pad) {
  HP_FAIL_IF(pad < 0 || pad >= STICK_REPEAT_PADS, "Pad index out of range");
  // When the check lets an out-of-range pad through, it falls back to pad 0's timer, so pad 7
  // reads and writes slot 0 rather than past the array's end.
  return gStickRepeatTimers[pad < 0 || pad >= STICK_REPEAT_PADS ? 0 : pad];
}

void AdvanceStickRepeatTimers(double dt) {
  for (double& timer : gStickRepeatTimers) {
    // A timer at or below 0.0 is left alone, so one that ended at -0.05 stays there until
    // StickRepeatTimer sets it again.
    if (timer > 0.0) timer -= dt;
  }
}

bool IsMenuOpen() { return gMenuOpen; }
void SetMenuOpen(bool open) { gMenuOpen = open; }
