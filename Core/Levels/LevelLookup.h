// Finding the loaded levels' parts: root "CurrentLevel", Levels.<level>, its objects and component lists.
#pragma once

#include <string>

#include "Core/Database.h"

// The level manager keeps the levels at Levels.<level>, each with its objects under
// "GameObjects" and the lists its components fill under "ComponentLists"; root "CurrentLevel"
// names the one in play. Every look-up here is quiet: a part that is missing, or that holds
// another kind of value than a database (a text for the name), gives a null handle (an empty
// name) and no printed line. A handle is good only until the next call that can run a script or
// send a message at once: look the part up again after.
namespace levels {

// The handle of root "CurrentLevel"; null when there is no root database, no entry, or the
// entry holds no text.
DataHandle<std::string> CurrentLevelEntry();

// Root "CurrentLevel"; the empty string when CurrentLevelEntry() is null.
std::string CurrentLevelName();

// Root "Levels"; null when there is no root database or no "Levels".
DataHandle<Database> FindLevels();

// Levels.<name>; null when that level is not loaded.
DataHandle<Database> FindLevel(const std::string& name);

// The level root "CurrentLevel" names; null when there is none or it is not loaded.
DataHandle<Database> FindCurrentLevel();

// <level>.GameObjects; null when `level` is null or has no objects.
DataHandle<Database> FindObjects(const DataHandle<Database>& level);

// <level>.GameObjects.<name>; null when the level, its objects or that object is missing.
DataHandle<Database> FindObject(const DataHandle<Database>& level, const std::string& name);

// <level>.ComponentLists.<list>; null when the level, its "ComponentLists" or
// the list is missing.
DataHandle<Database> FindComponentList(const DataHandle<Database>& level, KnownKey list);

// The text key under which an object made from an archetype during play names that archetype.
inline constexpr const char* kArchetypeKey = "Archetype";

// How a printed line names a level object: `object "<name>" in level "<level>"`, the level being
// the loaded level whose objects hold it; `object "<name>" in menu "<menu>"` for a menu's own
// object under root "Menus"; `archetype "<name>"` for an archetype itself, under root
// "GameObjectArchetypes"; `object "<name>"` alone when it is none of these. An object made from an
// archetype adds `, made from archetype "<archetype>"`, where its content came from.
// A loaded level's own database (which holds the level's own script slots) is `level "<level>"`.
std::string DescribeObject(const Database& object);

// The sub-database of `node` under the key id `key`; null when `node` holds no database (its
// entry may be null: the root's handle has none), or the key is missing or holds another kind.
DataHandle<Database> FindChild(const DataHandle<Database>& node, unsigned key);

}  // namespace levels
