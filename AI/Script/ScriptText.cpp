// Lua strings in and out by length, so a zero byte inside one does not cut it.
#include "AI/Script/ScriptText.h"
#include "Core/Print.h"

#include <lauxlib.h>
#include <lua.h>

std::string CheckLuaText(lua_State* state, int index) {
  size_t length = 0;
  const char* text = luaL_checklstring(state, index, &length);
  return std::string(text, length);
}

void PushLuaText(lua_State* state, const std::string& text) { lua_pushlstring(state, text.data(), text.size()); }

// Script output and script errors are fixed texts or the script's own: raw, without an area.
void PrintScriptText(const std::string& text) { PrintRawText(text); }
