// The 81 names under which an object or a level holds script components.
#pragma once

#include <string>

constexpr unsigned kScriptSlotCount = 81;

class ScriptSlotTable {
 public:
  // Fills the table: "Script", then "Script1" to "Script80".
  static void Init();
  // The slot name at `index` (0 to 80); empty before Init and for an index past the table.
  static std::string Get(unsigned index);
};
