// The scripts' request for a pad's vibration, forwarded to the input system.
#include <cstdio>

#include "AI/AIMessages.h"
#include "AI/Requests/RequestTargets.h"
#include "AI/Requests/ScriptRequests.h"
#include "Core/CoreServices.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Input/InputMessages.h"

void OnSetControllerVibration(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  if (!FiniteNumbers(msg::scr::SetControllerVibration, args, 0, 3)) return;
  const double pad = NumberArgument(args, 0);
  // Checked before the conversion: a double outside the int range does not convert.
  if (!(pad >= 0.0 && pad < 4.0)) {
    char reason[64];
    std::snprintf(reason, sizeof reason, "pad %g is not 0 to 3", pad);
    RefuseRequest(msg::scr::SetControllerVibration, reason);
    return;
  }
  Messages().SendImmediate(msg::msgSetControllerVibration, static_cast<int>(pad), NumberArgument(args, 1),
                           NumberArgument(args, 2));
}
