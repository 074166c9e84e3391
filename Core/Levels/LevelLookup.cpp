// Finding the loaded levels' parts, each step checked for its kind so that no look-up prints.
#include "Core/Levels/LevelLookup.h"

#include "Core/Levels/RootLookup.h"

namespace levels {

DataHandle<std::string> CurrentLevelEntry() { return FindRootText(KEY_CurrentLevel); }

std::string CurrentLevelName() {
  const DataHandle<std::string> current = CurrentLevelEntry();
  return current.IsValid() ? *current : std::string();
}

DataHandle<Database> FindChild(const DataHandle<Database>& node, unsigned key) {
  if (node.pData_ == nullptr || node.pData_->GetType(key) != META_DATABASE) return DataHandle<Database>();
  return node.pData_->GetHandle<Database>(key);
}

DataHandle<Database> FindLevels() { return FindRootChild(KEY_Levels); }

DataHandle<Database> FindLevel(const std::string& name) { return FindChild(FindLevels(), FindHashValue(name)); }

DataHandle<Database> FindCurrentLevel() {
  const DataHandle<std::string> current = CurrentLevelEntry();
  return current.IsValid() ? FindLevel(*current) : DataHandle<Database>();
}

DataHandle<Database> FindObjects(const DataHandle<Database>& level) { return FindChild(level, KeyId(KEY_GameObjects)); }

DataHandle<Database> FindObject(const DataHandle<Database>& level, const std::string& name) {
  return FindChild(FindObjects(level), FindHashValue(name));
}

namespace {

// `, made from archetype "<name>"` for an object made from one; nothing otherwise.
std::string MadeFrom(const Database& object) {
  const unsigned key = FindHashValue(kArchetypeKey);
  if (!object.Holds<std::string>(key)) return {};
  return ", made from archetype \"" + *const_cast<Database&>(object).GetHandle<std::string>(key) + "\"";
}

}  // namespace

std::string DescribeObject(const Database& object) {
  // A level's own components (its script slots) belong to the level itself.
  const Database* loaded = FindLevels().pData_;
  if (loaded != nullptr && object.GetParent() == loaded) return "level \"" + object.GetName() + "\"";
  const std::string described = "object \"" + object.GetName() + "\"";
  // Walked up from the object: Levels.<level>.GameObjects.<object>, each step checked, so a
  // database that only looks like an object (a component, a test's loose node) names no level.
  const Database* objects = object.GetParent();
  Database* level = objects != nullptr ? objects->GetParent() : nullptr;
  // An archetype waits at GameObjectArchetypes.<archetype> until a script makes an object of it:
  // what its own content gets wrong is the archetype's.
  if (objects != nullptr && objects == FindRootChild(KEY_GameObjectArchetypes).pData_)
    return "archetype \"" + object.GetName() + "\"";
  // A menu's objects wait at Menus.<menu>.<object> until the menu opens and copies them into a level.
  if (level != nullptr && level == FindRootChild(KEY_Menus).pData_)
    return described + " in menu \"" + objects->GetName() + "\"";
  if (level == nullptr || level->GetParent() == nullptr || level->GetParent() != loaded) return described;
  if (FindObjects(DataHandle<Database>(level, nullptr)).pData_ != objects) return described;
  return described + " in level \"" + level->GetName() + "\"" + MadeFrom(object);
}

DataHandle<Database> FindComponentList(const DataHandle<Database>& level, KnownKey list) {
  return FindChild(FindChild(level, KeyId(KEY_ComponentLists)), KeyId(list));
}

}  // namespace levels
