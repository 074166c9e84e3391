// Protected calls into Lua with a readable error text and traceback (scripting sources only).
#pragma once

#include <lua.h>

#include <string>

// The text of the value at `index`: strings and numbers as they read, values with a
// __tostring metamethod through it, anything else as "(error object is a <type> value)".
std::string LuaValueText(lua_State* state, int index);

// Calls the function lying below `argumentCount` arguments on top of the stack, in protected
// mode, discarding results. On failure returns false with the error text and a traceback of
// the failing call in the outputs (either may be null); the stack is left as before the call
// with the function and its arguments taken off.
bool ProtectedLuaCall(lua_State* state, int argumentCount, std::string* error, std::string* traceback);

// Loads `text` as a chunk named after `name` and runs it protected. False with the error text.
bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& name, std::string* error);
