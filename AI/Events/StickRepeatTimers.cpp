// The stick-repeat timers, process-wide.
#include "AI/Events/StickRepeatTimers.h"

#include "Core/Assert.h"

namespace {

double gStickRepeatTimers[kStickRepeatPads] = {0.0, 0.0, 0.0, 0.0};

}  // namespace

double& StickRepeatTimer(int pad) {
  HP_FAIL_IF(pad < 0 || pad >= kStickRepeatPads, "Pad index out of range");
  // An out-of-range pad gets pad 0's timer, so the returned reference stays inside the array.
  return gStickRepeatTimers[pad < 0 || pad >= kStickRepeatPads ? 0 : pad];
}

void AdvanceStickRepeatTimers(double dt) {
  for (double& timer : gStickRepeatTimers) {
    // Only running timers count down; one that crosses zero stops there, e.g. 0.05 less 0.1 stays
    // at -0.05.
    if (timer > 0.0) timer -= dt;
  }
}
