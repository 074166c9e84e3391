// The object path of the scripts' requests and their one refusal line.
#include "AI/Requests/RequestTargets.h"

#include <cmath>

#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/MessageArguments.h"

DataHandle<Database> ResolveRequestObject(const std::string& object, const char* component) {
  const DataHandle<Database> found = levels::FindObject(levels::FindCurrentLevel(), object);
  return component == nullptr ? found : levels::FindChild(found, FindHashValue(component));
}

void RefuseRequest(const char* request, const std::string& reason) {
  ReportRefusedMessage("Scripting", request, reason);
}

bool FiniteNumbers(const char* request, AbstractPointerBase** args, unsigned first, unsigned count) {
  for (unsigned i = first; i < first + count; ++i) {
    if (std::isfinite(NumberArgument(args, i))) continue;
    // A NaN or an infinity would reach the physics world or a motor as it is.
    RefuseRequest(request, "argument " + std::to_string(i + 1) + " is not a finite number");
    return false;
  }
  return true;
}
