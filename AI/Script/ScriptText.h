// Script texts kept whole, zero bytes included: read from Lua, pushed to Lua and printed by length.
#pragma once

#include <string>

struct lua_State;

// Argument `index` as luaL_checkstring reads it (a number becomes its text, any other type
// raises Lua's argument error), with every byte.
std::string CheckLuaText(lua_State* state, int index);

// Pushes `text` with every byte.
void PushLuaText(lua_State* state, const std::string& text);

// Writes `text` to standard output with every byte.
void PrintScriptText(const std::string& text);
