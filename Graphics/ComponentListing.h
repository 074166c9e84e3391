// One component list of the levels, with a memory of where each object's entry was put so it always comes out.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "Core/Database.h"
#include "Core/KnownKeys.h"

// A list entry holds a raw handle to its object's component: left behind after the object goes,
// the next walk of the list reads freed memory. Entries go into the list of the level that is
// current at creation, while a destruction names a level of its own (a script can name any), so
// the levels each object was listed in are remembered and the entry is taken out of those too.
// Main thread only.
class ComponentListing {
 public:
  // Keeps the entries of <level>.ComponentLists.<list>.
  explicit ComponentListing(KnownKey list) : list_(list) {}

  // The list of `level`; a null handle when the level, its "ComponentLists" or the list is missing.
  DataHandle<Database> ListOf(const DataHandle<Database>& level) const;
  // The details of the check a component fails when ListOf(level) is null: what `level` lacks.
  std::string MissingListDetails(const DataHandle<Database>& level) const;
  // Lists `component` under `object` in `list`, the list of `level` (a valid pair, from ListOf),
  // replacing an entry of that name, and remembers the level.
  void Add(const DataHandle<Database>& level, const DataHandle<Database>& list, const DataHandle<Database>& component,
           const std::string& object);
  // A destroyed object: its entry leaves the list of `level`; when `object` was never listed in
  // that level, the destruction names the wrong one, and the entries it has anywhere leave.
  // Nothing is left behind whether or not the object had an entry.
  void Remove(const std::string& object, const std::string& level);
  // Every remembered entry leaves its list (a manager that drops all its records at once).
  void RemoveAll();

 private:
  // Takes `object` out of the list of the level named `level`, when it is still loaded.
  void RemoveFrom(const std::string& level, const std::string& object) const;

  KnownKey list_;
  std::unordered_map<std::string, std::vector<std::string>> levels_;  // object name -> levels listed in
};
