// Resolving dotted paths: segment cutting, the two indirections and the walk from the root.
#include "AI/Script/DataPath.h"

#include <algorithm>
#include <vector>

#include "AI/Script/ScriptComponent.h"
#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"

namespace {

// Splits at each "." and drops leading characters below '0' except '*'. Signed char makes bytes
// 0x80 and up negative, so they are dropped too. For example, "A. -b..c" gives "A", "b", "", "c".
std::vector<std::string> CutSegments(const std::string& path) {
  std::vector<std::string> segments;
  std::string running;
  for (char c : path) {
    if (c == '.') {
      segments.push_back(running);
      running.clear();
    } else if (running.empty() && c != '*' && static_cast<signed char>(c) < '0') {
      continue;
    } else {
      running += c;
    }
  }
  // Only a non-empty tail is kept, so a trailing dot adds no empty segment, while an inner ".."
  // still does.
  if (!running.empty()) segments.push_back(running);
  return segments;
}

DataHandle<Database> RootNode() {
  Database& root = Root();
  return DataHandle<Database>(&root, nullptr);
}

DataHandle<Database> CurrentObjectNode(lua_State* state) {
  if (state == nullptr) return DataHandle<Database>();
  std::string componentPath;
  GetScriptPath(state, componentPath);
  // A script with no recorded component path has no object, so the result is null.
  if (componentPath.empty()) return DataHandle<Database>();
  std::string key;
  // The key after the last dot is discarded, leaving the node that holds the component.
  return SplitDataPath(componentPath, key, state);
}

}  // namespace

DataHandle<Database> ChildNode(const DataHandle<Database>& node, const std::string& name) {
  return levels::FindChild(node, FindHashValue(name));
}

std::vector<std::string> NamesFromRoot(const Database& node) {
  std::vector<std::string> names;
  const Database* at = &node;
  // Climbs to the parentless top, collecting names leaf first. Only if that top is the root does
  // the node lie under it.
  for (; at->GetParent() != nullptr; at = at->GetParent()) names.push_back(at->GetName());
  if (at != &Root()) return {};
  std::reverse(names.begin(), names.end());
  return names;
}

DataHandle<Database> NodeAtNames(const std::vector<std::string>& names) {
  if (names.empty()) return DataHandle<Database>();
  DataHandle<Database> node = RootNode();
  for (const std::string& name : names) node = ChildNode(node, name);
  return node;
}

DataHandle<Database> ResolveDataPath(const std::string& path, lua_State* state) {
  const std::vector<std::string> segments = CutSegments(path);
  if (segments.empty()) return DataHandle<Database>();
  DataHandle<Database> handle;
  std::size_t next = 0;
  // A first segment starting with '*' other than "*CurrentLevel" leaves the handle null and next
  // at 0, so the loop handles it, e.g. "*CurrentObject".
  if (segments[0] == "*CurrentLevel") {
    handle = levels::FindCurrentLevel();
    next = 1;
  } else if (segments[0].empty() || segments[0][0] != '*') {
    handle = ChildNode(RootNode(), segments[0]);
    next = 1;
  }
  for (std::size_t i = next; i < segments.size(); ++i) {
    const std::string& segment = segments[i];
    if (segment == "*CurrentLevel") {
      handle = levels::FindCurrentLevel();
    } else if (segment == "*CurrentObject") {
      handle = CurrentObjectNode(state);
    } else if (!segment.empty() && segment[0] == '*') {
      continue;
    } else {
      // A missing step ends the walk at once, so a later "*CurrentLevel" cannot revive it.
      if (!handle.IsValid()) return DataHandle<Database>();
      handle = ChildNode(handle, segment);
    }
  }
  return handle;
}

DataHandle<Database> SplitDataPath(const std::string& path, std::string& key, lua_State* state) {
  // The last dot splits the path, e.g. "Levels.Arena.Score" gives key "Score" under
  // "Levels.Arena". "A." gives an empty key.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) {
    key = path;
    return DataHandle<Database>();
  }
  key = path.substr(dot + 1);
  return ResolveDataPath(path.substr(0, dot), state);
}
