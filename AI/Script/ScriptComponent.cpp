// Loading, listing, reloading and closing script components.
#include "AI/Script/ScriptComponent.h"

#include <lua.h>

#include "AI/Script/DataPath.h"
#include "AI/Script/LuaCall.h"
#include "AI/Script/ScriptStates.h"
#include "AI/Script/ScriptText.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Print.h"
#include "Core/ResourceManager.h"
#include "Platform/Files/WholeFile.h"

namespace {

// The level database holding `node`: the first ancestor (or itself) whose parent is the root's
// "Levels". Only those levels' script lists are walked, so only their scripts are ever closed.
Database* LevelOf(Database& node) {
  const Database* loaded = levels::FindLevels().pData_;
  for (Database* at = &node; at != nullptr; at = at->GetParent()) {
    if (loaded != nullptr && at->GetParent() == loaded) return at;
  }
  return nullptr;
}

// The level's script list; made (with a printed line) when the level came without one, so a
// loaded component is always listed and so always closed with its level. Unlike the renderer's
// lists, whose lack is a kept check, the scripts' own list is theirs to make.
DataHandle<Database> ScriptListOf(Database& level) {
  DataHandle<Database> levelNode(&level, nullptr);
  DataHandle<Database> scripts = levels::FindComponentList(levelNode, KEY_Scripts);
  if (scripts.pData_ != nullptr) return scripts;
  Print(PrintArea::Scripting, "%s; one is made for its scripts\n",
        content::MissingComponentList(levelNode, KEY_Scripts).c_str());
  DataHandle<Database> lists = ChildNode(levelNode, "ComponentLists");
  if (lists.pData_ == nullptr) lists = level.Add<Database>("ComponentLists");
  return lists.pData_->Add<Database>("Scripts");
}

DataHandle<Database> LevelScriptList(const std::string& levelName) {
  return levels::FindComponentList(levels::FindLevel(levelName), KEY_Scripts);
}

// The component's state entry; null, quietly, when it has none (a level file may give any value
// that name: the load replaces it).
DataHandle<lua_State*> StateEntryOf(const DataHandle<Database>& component) {
  if (component.pData_ == nullptr || !component.pData_->Holds<lua_State*>(KeyId(KEY_LuaState))) {
    return DataHandle<lua_State*>();
  }
  return component.pData_->GetHandle<lua_State*>(KeyId(KEY_LuaState));
}

// Whether LoadScript can load the component; prints why not (nothing for a null handle).
bool CanLoad(const DataHandle<Database>& component) {
  if (component.pData_ == nullptr) return false;
  Database& node = *component.pData_;
  if (content::FirstLack(node, content::kScriptNeeds) != nullptr) {
    PrintRaw("No FileName for script file\n");  // a fixed text: raw
    // The design's line names nothing: the slot, its object or level, and the key follow.
    content::Readable(content::kScriptReader, node, content::kScriptNeeds);
    return false;
  }
  if (LevelOf(*component.pData_) == nullptr) {
    Print(PrintArea::Scripting, "Script component \"%s\" is not inside a level\n",
          component.pData_->GetFullPath().c_str());
    return false;
  }
  return true;
}

// "End" in a loaded component that is to be loaded again. The call may take the component away
// (its "End" may unload the level, or destroy the object): the component as found again at its
// place afterwards, or a null handle, with a printed line, when it is gone.
DataHandle<Database> EndBeforeLoadingAgain(DataHandle<Database> component) {
  const std::vector<std::string> place = NamesFromRoot(*component.pData_);
  const std::string fullPath = component.pData_->GetFullPath();
  CallScriptFunction(component, "End");
  component = NodeAtNames(place);
  if (component.pData_ == nullptr) {
    Print(PrintArea::Scripting, "Script component \"%s\" was taken away by its \"End\"; not loaded again\n",
          fullPath.c_str());
  }
  return component;
}

}  // namespace

void LoadScript(DataHandle<Database> component) {
  if (!CanLoad(component)) return;
  if (StateEntryOf(component).IsValid()) {
    component = EndBeforeLoadingAgain(component);
    if (!CanLoad(component)) return;
  }
  Database& node = *component.pData_;
  const std::string path = "Scripts\\" + *node.GetHandle<std::string>(KeyId(KEY_FileName));
  lua_State* state = OpenScriptState();
  DataHandle<lua_State*> stateEntry = StateEntryOf(component);
  if (stateEntry.IsValid()) {
    lua_State* old = *stateEntry;
    *stateEntry = state;
    CloseScriptState(old);
    PrintRaw("Lua state already exists\n");  // a fixed text: raw
  } else {
    node.Add<lua_State*>(state, "LuaState");
  }
  SetScriptComponent(state, node);
  SetScriptOrigin(state, {path, content::WhoNames(content::OwnerOf(node), node.GetName().c_str(), KEY_FileName), {}});
  DataHandle<Database> list = ScriptListOf(*LevelOf(node));
  list.pData_->Add<DataHandle<Database>>(DataHandle<Database>(&node, component.pEntry_), node.GetFullPath());
  ResourceManager* resources = GetCoreServices().pResourceManager;
  if (resources != nullptr && resources->FindResource(path) == nullptr) resources->AddResource(path, &ScriptFileLoader);
  RunScriptChunk(state, path);
}

void CloseScript(DataHandle<Database> component) {
  if (component.pData_ == nullptr) return;
  DataHandle<lua_State*> stateEntry = StateEntryOf(component);
  lua_State* state = stateEntry.IsValid() ? *stateEntry : nullptr;
  // Removed first: closing the state runs its finalizers, after which nothing is read here.
  Database* parent = component.pData_->GetParent();
  if (parent != nullptr) parent->Remove(component.pData_->GetName());
  if (state != nullptr) CloseScriptState(state);
}

void GetScriptPath(lua_State* state, std::string& out) {
  DataHandle<Database> level = levels::FindCurrentLevel();
  if (levels::FindComponentList(level, KEY_Scripts).pData_ == nullptr) {
    PrintRaw("Couldn't find current level scripts in GetScriptPath\n");  // a fixed text: raw
    return;
  }
  const std::string levelName = level.pData_->GetName();
  for (const std::string& entry : ListedScriptPaths(levelName)) {
    DataHandle<lua_State*> stateEntry = StateEntryOf(FindListedComponent(levelName, entry));
    if (stateEntry.IsValid() && *stateEntry == state) {
      out = entry;
      return;
    }
  }
  out.clear();
}

void ScriptFileLoader(std::string path, std::string* text) {
  text->clear();
  if (!ReadTextFile(path, text)) {
    Print(PrintArea::Scripting, "Could not read script file \"%s\"\n", path.c_str());
    text->clear();
  }
}

DataHandle<Database> FindListedComponent(const std::string& levelName, const std::string& entryName) {
  DataHandle<Database> list = LevelScriptList(levelName);
  const unsigned key = FindHashValue(entryName);
  if (list.pData_ == nullptr || !list.pData_->Holds<DataHandle<Database>>(key)) return DataHandle<Database>();
  // The entry's own handle, not a path made from its name: names with "." or a leading blank
  // have no path. The handle may be stale (its component closed and removed), so it is only
  // compared with the components of open states.
  return FindScriptComponent(list.pData_->GetHandle<DataHandle<Database>>(key)->pData_);
}

std::vector<std::string> ListedScriptPaths(const std::string& levelName) {
  std::vector<std::string> paths;
  DataHandle<Database> list = LevelScriptList(levelName);
  if (list.pData_ == nullptr) return paths;
  Database::EntryList entries;
  list.pData_->GetEntries(entries);
  for (const auto& entry : entries) paths.push_back(entry.first);
  return paths;
}

void CallListedScripts(const std::string& levelName, const char* function) {
  for (const std::string& entry : ListedScriptPaths(levelName)) {
    DataHandle<Database> component = FindListedComponent(levelName, entry);
    if (component.pData_ != nullptr) CallScriptFunction(component, function);
  }
}

void ForEachListedScript(const ListedScriptVisit& visit) {
  DataHandle<Database> loaded = levels::FindLevels();
  if (loaded.pData_ == nullptr) return;
  Database::EntryList levelEntries;
  loaded.pData_->GetEntries(levelEntries);
  for (const auto& levelEntry : levelEntries) {
    const std::string& level = levelEntry.first;
    for (const std::string& entry : ListedScriptPaths(level)) {
      DataHandle<Database> component = FindListedComponent(level, entry);
      if (component.pData_ != nullptr) visit(level, entry, component);
    }
  }
}

void ReloadScriptFile(const std::string& fileName, const std::string& text) {
  ForEachListedScript([&](const std::string& level, const std::string& entry, DataHandle<Database> component) {
    if (component.pData_->GetType(KeyId(KEY_FileName)) != META_STRING ||
        *component.pData_->GetHandle<std::string>(KeyId(KEY_FileName)) != fileName) {
      return;
    }
    CallScriptFunction(component, "End");
    component = FindListedComponent(level, entry);  // "End" may have closed it
    if (component.pData_ == nullptr) return;
    lua_State* state = *StateEntryOf(component);
    std::string error;
    bool ran = false;
    {
      ScriptCallScope scope(state);
      ran = RunLuaChunk(state, text, "Scripts\\" + fileName, &error);
    }
    SetScriptChunkError(state, ran ? std::string() : error);
    if (!ran) {
      PrintScriptText("\nLUA ERR:: " + error + "\n");
      return;
    }
    component = FindListedComponent(level, entry);
    if (component.pData_ != nullptr) CallScriptFunction(component, "Start");
  });
}
