// One component list of the levels, with a memory of where each object's entry was put so it always comes out.
#include "Graphics/ComponentListing.h"

#include <algorithm>

#include "Core/Content/ContentLines.h"
#include "Core/Levels/LevelLookup.h"
#include "Graphics/SceneDatabase.h"

DataHandle<Database> ComponentListing::ListOf(const DataHandle<Database>& level) const {
  return levels::FindComponentList(level, list_);
}

std::string ComponentListing::MissingListDetails(const DataHandle<Database>& level) const {
  return content::ComponentListDetails(level, list_);
}

void ComponentListing::Add(const DataHandle<Database>& level, const DataHandle<Database>& list,
                           const DataHandle<Database>& component, const std::string& object) {
  // The entry goes into the list before the pruning below, so the bookkeeping that follows never
  // undoes this addition.
  list->Add<DataHandle<Database>>(component, object);
  // operator[] makes an empty record the first time an object is seen.
  std::vector<std::string>& levels = levels_[object];
  // Levels unloaded since (or whose entry went another way) need not be remembered any more.
  levels.erase(std::remove_if(levels.begin(), levels.end(),
                              [&](const std::string& name) {
                                // A remembered level stays only while it is still found by name
                                // and its list still holds an entry under `object`; a level
                                // unloaded since gives an invalid list and is dropped.
                                const DataHandle<Database> listed = ListOf(levels::FindLevel(name));
                                return !listed.IsValid() || listed->GetType(object) == META_MISSING;
                              }),
               levels.end());
  const std::string name = level->GetName();
  // Adding the same object twice in one level keeps its name once.
  if (std::find(levels.begin(), levels.end(), name) == levels.end()) levels.push_back(name);
}

void ComponentListing::Remove(const std::string& object, const std::string& level) {
  // The named level is cleared first, whether or not it was remembered.
  RemoveFrom(level, object);
  const auto found = levels_.find(object);
  if (found == levels_.end()) return;
  std::vector<std::string>& levels = found->second;
  const auto named = std::find(levels.begin(), levels.end(), level);
  // Example: with {A, B} remembered, Remove(o, A) clears A and keeps B; Remove(o, C) clears C,
  // then A and B, and forgets o.
  if (named != levels.end()) {
    levels.erase(named);
  } else {
    for (const std::string& other : levels) RemoveFrom(other, object);
    levels.clear();
  }
  // The record goes once it is empty, so objects listed nowhere take no room in the map.
  if (levels.empty()) levels_.erase(found);
}

void ComponentListing::RemoveAll() {
  for (const auto& [object, levels] : levels_)
    for (const std::string& level : levels) RemoveFrom(level, object);
  levels_.clear();
}

void ComponentListing::RemoveFrom(const std::string& level, const std::string& object) const {
  // A level no longer loaded gives an invalid list and is passed over.
  const DataHandle<Database> list = ListOf(levels::FindLevel(level));
  if (list.IsValid()) list->Remove(object);
}
