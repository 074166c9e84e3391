// The script slot names, filled once during the scripting system's Load.
#include "AI/Script/ScriptSlotTable.h"

namespace {

std::string gSlotNames[kScriptSlotCount];

}  // namespace

void ScriptSlotTable::Init() {
  gSlotNames[0] = "Script";
  for (unsigned i = 1; i < kScriptSlotCount; ++i) gSlotNames[i] = "Script" + std::to_string(i);
}

std::string ScriptSlotTable::Get(unsigned index) {
  return index < kScriptSlotCount ? gSlotNames[index] : std::string();
}
