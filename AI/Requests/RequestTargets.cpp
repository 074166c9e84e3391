// The object path of the scripts' requests and their one refusal line.
#include "AI/Requests/RequestTargets.h"

#include <cmath>

#include "AI/Script/DataPath.h"
#include "Core/CoreServices.h"
#include "Core/MessageArguments.h"

std::string CurrentLevelName() {
  Database& root = Root();
  if (root.GetType(KeyId(KEY_CurrentLevel)) != META_STRING) return std::string();
  return *root.GetHandle<std::string>(KeyId(KEY_CurrentLevel));
}

DataHandle<Database> ResolveRequestObject(const std::string& object, const char* component) {
  std::string path = "Levels." + CurrentLevelName() + ".GameObjects." + object;
  if (component != nullptr) path += std::string(".") + component;
  return ResolveDataPath(path, nullptr);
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
