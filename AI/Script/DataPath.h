// Dotted database paths for scripts: "Levels.Arena.GameObjects.Player0", "*CurrentLevel", "*CurrentObject".
#pragma once

#include <string>
#include <vector>

#include "Core/Database.h"

struct lua_State;

// The node `path` names from the root: "." separates segments; a character below "0" (bytes
// 0x80 and up included, "*" excepted) at the start of a segment is dropped; "*CurrentLevel"
// restarts at the current level, "*CurrentObject" at the node holding the calling script's
// component (nothing without `state`), any other "*" segment is passed over. A null handle
// when any step is missing or is not a database.
DataHandle<Database> ResolveDataPath(const std::string& path, lua_State* state);

// Cuts `path` at its last ".": the parent node through ResolveDataPath and the text after the
// dot in `key`. A path without a dot gives a null handle and the whole path as key.
DataHandle<Database> SplitDataPath(const std::string& path, std::string& key, lua_State* state);

// The sub-database `name` of `node`; null when the node is null or the entry is missing or
// holds another kind of value.
DataHandle<Database> ChildNode(const DataHandle<Database>& node, const std::string& name);

// The place of `node`: its name and its parents' names, from the root's child down. Unlike a
// dotted path it holds any name (a "." inside it, a leading blank) as it is. Empty when the
// node does not lie under the root.
std::vector<std::string> NamesFromRoot(const Database& node);

// The sub-database that `names` lead to from the root, each matched exactly: how a node is
// found again after a call that may have taken it away. Null when a step is missing or is not
// a database, or when `names` is empty.
DataHandle<Database> NodeAtNames(const std::vector<std::string>& names);
