// Protected calls into Lua with a readable error text and traceback (scripting sources only).
#pragma once

#include <lua.h>

#include <functional>
#include <string>

// The text of the value at `index`: strings and numbers as they read, values with a
// __tostring metamethod through it, anything else as "(error object is a <type> value)".
// It may run Lua code (the metamethod): only for use inside a protected call.
std::string LuaValueText(lua_State* state, int index);

// Calls the function lying below `argumentCount` arguments on top of the stack, in protected
// mode, discarding results. On failure returns false with the error text and a traceback of
// the failing call in the outputs (either may be null); the stack is left as before the call
// with the function and its arguments taken off.
bool ProtectedLuaCall(lua_State* state, int argumentCount, std::string* error, std::string* traceback);

// Pushes the arguments of a call made by CallLuaGlobal; returns how many it pushed.
using LuaArgumentPusher = std::function<int(lua_State*)>;

// Calls the global function `name` of the state with the arguments `pushArguments` pushes,
// discarding results. The lookup (metamethods of the globals table included), the pushes and the
// call all run inside one protected call: whatever a script has set up fails the call, never
// the engine. False on failure, with the outputs of ProtectedLuaCall; a missing function fails
// as a call of nil.
bool CallLuaGlobal(lua_State* state, const std::string& name, const LuaArgumentPusher& pushArguments,
                   std::string* error, std::string* traceback);

// Loads `text` as a chunk named after `name` and runs it protected. False with the error text.
bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& name, std::string* error);
