// Protected calls into Lua: the message handler that keeps a traceback and safe error texts.
#include "AI/Script/LuaCall.h"

#include <lauxlib.h>

namespace {

constexpr const char* kTracebackKey = "HotPotato.Traceback";

// Runs where the error was raised: stores the traceback, returns the error as text.
int TracebackHandler(lua_State* state) {
  const std::string text = LuaValueText(state, 1);
  luaL_traceback(state, state, nullptr, 1);
  lua_setfield(state, LUA_REGISTRYINDEX, kTracebackKey);
  lua_pushstring(state, text.c_str());
  return 1;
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
    if (lua_pcall(state, 1, 1, 0) == LUA_OK && lua_type(state, -1) == LUA_TSTRING) text = lua_tostring(state, -1);
    lua_pop(state, 1);
    if (!text.empty()) return text;
  }
  return std::string("(error object is a ") + lua_typename(state, type) + " value)";
}

bool ProtectedLuaCall(lua_State* state, int argumentCount, std::string* error, std::string* traceback) {
  const int functionIndex = lua_gettop(state) - argumentCount;
  lua_pushcfunction(state, &TracebackHandler);
  lua_insert(state, functionIndex);
  lua_pushnil(state);
  lua_setfield(state, LUA_REGISTRYINDEX, kTracebackKey);
  const int status = lua_pcall(state, argumentCount, 0, functionIndex);
  if (status != LUA_OK) {
    if (error != nullptr) *error = LuaValueText(state, -1);
    lua_pop(state, 1);
    lua_getfield(state, LUA_REGISTRYINDEX, kTracebackKey);
    if (traceback != nullptr) *traceback = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "";
    lua_pop(state, 1);
  }
  lua_remove(state, functionIndex);
  return status == LUA_OK;
}

bool RunLuaChunk(lua_State* state, const std::string& text, const std::string& name, std::string* error) {
  const std::string chunkName = "@" + name;
  if (luaL_loadbuffer(state, text.data(), text.size(), chunkName.c_str()) != LUA_OK) {
    if (error != nullptr) *error = LuaValueText(state, -1);
    lua_pop(state, 1);
    return false;
  }
  return ProtectedLuaCall(state, 0, error, nullptr);
}
