// The engine functions of script states: registration and the database functions.
#include "AI/Script/ScriptBindings.h"

#include <lua.h>

#include <string>

#include "AI/Script/DataPath.h"
#include "AI/Script/ScriptMessages.h"
#include "AI/Script/ScriptRayCast.h"
#include "AI/Script/ScriptText.h"
#include "Core/CoreServices.h"
#include "Core/Print.h"

namespace {

// Pushes the value `name` of `node` when it is a double, string or bool; returns the count pushed.
int PushDatabaseValue(lua_State* state, Database& node, const std::string& name) {
  const unsigned key = FindHashValue(name);
  switch (node.GetType(key)) {
    case META_DOUBLE: lua_pushnumber(state, *node.GetHandle<double>(key)); return 1;
    case META_STRING: {
      // A copy: the push may take a collection step first, whose finalizers may change the value.
      const std::string text = *node.GetHandle<std::string>(key);
      PushLuaText(state, text);
      return 1;
    }
    case META_BOOL: lua_pushboolean(state, *node.GetHandle<bool>(key) ? 1 : 0); return 1;
    default: return 0;
  }
}

// Writes argument 2 into the existing value `name` of `node` when its kind fits.
bool WriteDatabaseValue(lua_State* state, Database& node, const std::string& name) {
  const unsigned key = FindHashValue(name);
  const unsigned kind = node.GetType(key);
  switch (lua_type(state, 2)) {
    case LUA_TBOOLEAN:
      if (kind != META_BOOL) return false;
      *node.GetHandle<bool>(key) = lua_toboolean(state, 2) != 0;
      return true;
    case LUA_TNUMBER:
      if (kind != META_DOUBLE) return false;
      *node.GetHandle<double>(key) = lua_tonumber(state, 2);
      return true;
    default:  // a string: the caller let through only these three types
      if (kind != META_STRING) return false;
      *node.GetHandle<std::string>(key) = CheckLuaText(state, 2);
      return true;
  }
}

}  // namespace

int LuaSayHey(lua_State* state) {
  PrintScriptText("Hey Guys!" + CheckLuaText(state, 1) + "\n");
  return 0;
}

int LuaFindData(lua_State* state) {
  const std::string path = CheckLuaText(state, 1);
  std::string key;
  DataHandle<Database> parent = SplitDataPath(path, key, state);
  if (path.find('.') == std::string::npos) return PushDatabaseValue(state, Root(), key);
  if (parent.pData_ == nullptr) return 0;
  if (!key.empty() && key[0] == '*') {
    if (key != "*Name") return 0;
    PushLuaText(state, parent.pData_->GetName());
    return 1;
  }
  return PushDatabaseValue(state, *parent.pData_, key);
}

int LuaSetData(lua_State* state) {
  if (lua_gettop(state) != 2) {
    PrintRaw("Wrong number of args passed to set database!");  // a fixed text, no line end: raw
    return 0;
  }
  const std::string path = CheckLuaText(state, 1);
  const int type = lua_type(state, 2);
  if (type != LUA_TBOOLEAN && type != LUA_TNUMBER && type != LUA_TSTRING) return 0;
  std::string key;
  // With the calling script, so that "*CurrentObject" names its object as it does for FindData.
  DataHandle<Database> parent = SplitDataPath(path, key, state);
  // Only a path without a dot means the root: a missing parent must not redirect the write
  // to a root value that happens to share the last key.
  Database* node = parent.pData_;
  if (path.find('.') == std::string::npos) node = &Root();
  // A write that lands nowhere is most likely a script's typo or a stale name: say so.
  if (node == nullptr || node->GetType(key) == META_MISSING) {
    Print(PrintArea::SetData, "no value at \"%s\"; nothing written\n", path.c_str());
    return 0;
  }
  // The level manager keeps the current level's name; a name it has not loaded would end the
  // engine at the next frame. Scripts ask for a level through "NextLevel".
  if (node == &Root() && key == "CurrentLevel") {
    Print(PrintArea::SetData, "root \"CurrentLevel\" is kept by the level manager; not written\n");
    return 0;
  }
  if (!WriteDatabaseValue(state, *node, key)) {
    Print(PrintArea::SetData, "no value of that kind at \"%s\"\n", path.c_str());
  }
  return 0;
}

void RegisterScriptBindings(lua_State* state) {
  // clang-format off
  const struct {
    const char* name;
    lua_CFunction function;
  } bindings[] = {
      {"SayHey", &LuaSayHey},   {"FindData", &LuaFindData},           {"SetData", &LuaSetData},
      {"Send", &LuaSend},       {"SendImmediate", &LuaSendImmediate}, {"Listen", &LuaListen},
      {"UnListen", &LuaUnListen}, {"RayCast", &LuaRayCast},           {"RayCastName", &LuaRayCastName},
  };
  // clang-format on
  for (const auto& binding : bindings) {
    lua_pushcclosure(state, binding.function, 0);
    lua_setglobal(state, binding.name);
  }
}
