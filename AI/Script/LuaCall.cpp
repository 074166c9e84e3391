// Protected calls into Lua: the message handler that keeps a traceback and safe error texts.
#include "AI/Script/LuaCall.h"

#include <lauxlib.h>

namespace {

// Runs where the error was raised and returns {error text, traceback}: what is left to read once
// the protected call is over is two strings, read without running anything.
int TracebackHandler(lua_State* state) {
  const std::string text = LuaValueText(state, 1);
  lua_createtable(state, 2, 0);
  lua_pushlstring(state, text.data(), text.size());
  lua_rawseti(state, -2, 1);
  luaL_traceback(state, state, nullptr, 1);
  lua_rawseti(state, -2, 2);
  return 1;
}

// The string at `index`, whole; anything else as "(error object is a <type> value)". Converts
// nothing, so it neither raises nor runs Lua code.
std::string StringAt(lua_State* state, int index) {
  if (lua_type(state, index) == LUA_TSTRING) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return std::string(text, length);
  }
  return std::string("(error object is a ") + luaL_typename(state, index) + " value)";
}

// Reads what a failed protected call left on top: the handler's table, or a plain text when the
// handler could not run (no memory, or an error inside it).
void ReadFailure(lua_State* state, std::string* error, std::string* traceback) {
  if (lua_type(state, -1) != LUA_TTABLE) {
    if (error != nullptr) *error = StringAt(state, -1);
    if (traceback != nullptr) traceback->clear();
    return;
  }
  lua_rawgeti(state, -1, 1);
  if (error != nullptr) *error = StringAt(state, -1);
  lua_rawgeti(state, -2, 2);
  if (traceback != nullptr) *traceback = lua_type(state, -1) == LUA_TSTRING ? StringAt(state, -1) : "";
  lua_pop(state, 2);
}

struct GlobalCall {
  const std::string* name;
  const LuaArgumentPusher* pushArguments;
};

// The body of CallLuaGlobal, run protected: the lookup as a script's own read of the global would
// make it, the arguments, the call.
int CallGlobalInside(lua_State* state) {
  const auto* call = static_cast<const GlobalCall*>(lua_touserdata(state, 1));
  lua_pop(state, 1);
  lua_pushglobaltable(state);
  lua_pushlstring(state, call->name->data(), call->name->size());
  lua_gettable(state, -2);
  lua_remove(state, -2);
  const int count = (*call->pushArguments)(state);
  lua_call(state, count, 0);
  return 0;
}

}  // namespace

std::string LuaValueText(lua_State* state, int index) {
  const int type = lua_type(state, index);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return std::string(text, length);
  }
  index = lua_absindex(state, index);
  if (type != LUA_TNONE && luaL_getmetafield(state, index, "__tostring")) {
    lua_pushvalue(state, index);
    std::string text;
    if (lua_pcall(state, 1, 1, 0) == LUA_OK && lua_type(state, -1) == LUA_TSTRING) text = StringAt(state, -1);
    lua_pop(state, 1);
    if (!text.empty()) return text;
  }
  return std::string("(error object is a ") + lua_typename(state, type) + " value)";
}

bool ProtectedLuaCall(lua_State* state, int argumentCount, std::string* error, std::string* traceback) {
  // Growing the stack is itself protected: no room is a failure of this call, not of the engine.
  if (!lua_checkstack(state, 1)) {
    lua_pop(state, argumentCount + 1);
    if (error != nullptr) *error = "stack overflow";
    if (traceback != nullptr) traceback->clear();
    return false;
  }
  const int functionIndex = lua_gettop(state) - argumentCount;
  lua_pushcfunction(state, &TracebackHandler);
  lua_insert(state, functionIndex);
  const int status = lua_pcall(state, argumentCount, 0, functionIndex);
  if (status != LUA_OK) {
    ReadFailure(state, error, traceback);
    lua_pop(state, 1);
  }
  lua_remove(state, functionIndex);
  return status == LUA_OK;
}

bool CallLuaGlobal(lua_State* state, const std::string& name, const LuaArgumentPusher& pushArguments,
                   std::string* error, std::string* traceback) {
  if (!lua_checkstack(state, 2)) {
    if (error != nullptr) *error = "stack overflow";
    if (traceback != nullptr) traceback->clear();
    return false;
  }
  GlobalCall call{&name, &pushArguments};
  lua_pushcfunction(state, &CallGlobalInside);
  lua_pushlightuserdata(state, &call);
  return ProtectedLuaCall(state, 1, error, traceback);
}

bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& name, std::string* error) {
  const std::string chunkName = "@" + name;
  if (luaL_loadbuffer(state, text.data(), text.size(), chunkName.c_str()) != LUA_OK) {
    if (error != nullptr) *error = StringAt(state, -1);
    lua_pop(state, 1);
    return false;
  }
  return ProtectedLuaCall(state, 0, error, nullptr);
}
