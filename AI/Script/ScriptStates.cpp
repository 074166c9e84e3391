// The registry of open Lua states and their components, so a state is never closed under a running call.
#include "AI/Script/ScriptStates.h"

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <cstdint>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "AI/Script/DataPath.h"
#include "AI/Script/LuaCall.h"
#include "AI/Script/ScriptBindings.h"
#include "AI/Script/ScriptMessages.h"
#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

struct StateRecord {
  unsigned callDepth = 0;
  bool ended = false;  // "End" called, and "Start" not since
  bool closeRequested = false;
  std::set<std::string> listenedMessages;
  const Database* component = nullptr;  // the node holding the state, when it has one
  std::vector<std::string> place;       // the names leading to it from the root
  ScriptOrigin origin;                  // its file and who named it; empty until recorded
};

std::unordered_map<lua_State*, StateRecord>& States() {
  static std::unordered_map<lua_State*, StateRecord> states;
  return states;
}

// The open state of each component, by the component's address.
std::unordered_map<const Database*, lua_State*>& ComponentStates() {
  static std::unordered_map<const Database*, lua_State*> components;
  return components;
}

void ForgetComponent(lua_State* state, StateRecord& record) {
  auto found = ComponentStates().find(record.component);
  if (found != ComponentStates().end() && found->second == state) ComponentStates().erase(found);
  record.component = nullptr;
  record.place.clear();
}

unsigned gClosingStates = 0;

// lua_close, which runs the state's finalizers: script code, running inside the engine's own
// closing of a component, which must not be re-entered (IsClosingScriptState).
void CloseLuaState(lua_State* state) {
  ++gClosingStates;
  lua_close(state);
  --gClosingStates;
}

void RemoveListenersOf(lua_State* state, StateRecord& record) {
  MessageHandler* bus = GetCoreServices().pMessageHandler;
  if (bus != nullptr && !record.listenedMessages.empty()) {
    std::string owner;
    ScriptOwnerId(state, owner);
    for (const std::string& message : record.listenedMessages)
      bus->RemoveListener(message, &ScriptMessageCallback, owner);
  }
  record.listenedMessages.clear();
}

// Run protected by OpenScriptState: opening the libraries allocates, and may fail.
int OpenLibrariesAndBindings(lua_State* state) {
  luaL_openlibs(state);
  RegisterScriptBindings(state);
  return 0;
}

// Run protected by CollectScriptMemory: a collection runs finalizers, which may raise.
int CollectGarbage(lua_State* state) {
  lua_gc(state, LUA_GCCOLLECT, 0);
  return 0;
}

}  // namespace

lua_State* OpenScriptState() {
  lua_State* state = luaL_newstate();
  HP_FAIL_IF(state == nullptr, "Could not create a Lua state");
  lua_pushcfunction(state, &OpenLibrariesAndBindings);
  const bool opened = lua_pcall(state, 0, 0, 0) == LUA_OK;
  HP_FAIL_IF(!opened, "Could not create a Lua state");
  States()[state] = StateRecord{};
  return state;
}

void CloseScriptState(lua_State* state) {
  auto found = States().find(state);
  if (found == States().end() || found->second.closeRequested) return;
  RemoveListenersOf(state, found->second);
  ForgetComponent(state, found->second);
  if (found->second.callDepth > 0) {
    found->second.closeRequested = true;
    return;
  }
  States().erase(found);
  CloseLuaState(state);
}

bool IsScriptStateOpen(lua_State* state) {
  auto found = States().find(state);
  return found != States().end() && !found->second.closeRequested;
}

void SetScriptComponent(lua_State* state, const Database& component) {
  auto found = States().find(state);
  if (found == States().end() || found->second.closeRequested) return;
  ForgetComponent(state, found->second);
  found->second.component = &component;
  found->second.place = NamesFromRoot(component);
  ComponentStates()[&component] = state;
}

void SetScriptOrigin(lua_State* state, ScriptOrigin origin) {
  auto found = States().find(state);
  if (found != States().end()) found->second.origin = std::move(origin);
}

void SetScriptChunkError(lua_State* state, std::string error) {
  auto found = States().find(state);
  if (found != States().end()) found->second.origin.chunkError = std::move(error);
}

const ScriptOrigin* FindScriptOrigin(lua_State* state) {
  auto found = States().find(state);
  if (found == States().end() || found->second.origin.file.empty()) return nullptr;
  return &found->second.origin;
}

DataHandle<Database> FindScriptComponent(const Database* component) {
  auto owner = ComponentStates().find(component);
  if (owner == ComponentStates().end()) return DataHandle<Database>();
  lua_State* state = owner->second;
  auto record = States().find(state);
  if (record == States().end()) return DataHandle<Database>();
  DataHandle<Database> node = NodeAtNames(record->second.place);
  const unsigned key = KeyId(KEY_LuaState);
  if (node.pData_ != component || !node.pData_->Holds<lua_State*>(key) ||
      *node.pData_->GetHandle<lua_State*>(key) != state) {
    return DataHandle<Database>();
  }
  return node;
}

bool IsClosingScriptState() { return gClosingStates > 0; }

bool NoteScriptFunctionCall(lua_State* state, const std::string& function) {
  auto found = States().find(state);
  if (found == States().end()) return true;
  if (function == "Start") found->second.ended = false;
  if (function != "End") return true;
  if (found->second.ended) return false;
  found->second.ended = true;
  return true;
}

void NoteScriptListener(lua_State* state, const std::string& message) {
  auto found = States().find(state);
  if (found != States().end()) found->second.listenedMessages.insert(message);
}

void CloseAllScriptStates() {
  std::unordered_map<lua_State*, StateRecord> states;
  states.swap(States());
  ComponentStates().clear();
  for (auto& [state, record] : states) {
    RemoveListenersOf(state, record);
    CloseLuaState(state);
  }
}

unsigned OpenScriptStateCount() { return static_cast<unsigned>(States().size()); }

std::size_t CollectScriptMemory() {
  // Finalizers run by a collection may open or close states: walk a copy, and count each state
  // while it is kept open by the scope of its own collection.
  std::vector<lua_State*> states;
  for (const auto& entry : States()) states.push_back(entry.first);
  std::size_t bytes = 0;
  for (lua_State* state : states) {
    if (States().count(state) == 0) continue;
    ScriptCallScope scope(state);
    std::string error;
    lua_pushcfunction(state, &CollectGarbage);
    if (!ProtectedLuaCall(state, 0, &error, nullptr)) {
      Print(PrintArea::Lua, "a finalizer failed in a collection: %s\n", error.c_str());
    }
    bytes += static_cast<std::size_t>(lua_gc(state, LUA_GCCOUNT, 0)) * 1024 + lua_gc(state, LUA_GCCOUNTB, 0);
  }
  return bytes;
}

void ScriptOwnerId(lua_State* state, std::string& out) {
  static const char kDigits[] = "0123456789ABCDEF";
  const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(state));
  out = "0X";
  for (int shift = 60; shift >= 0; shift -= 4) out += kDigits[(address >> shift) & 0xF];
}

ScriptCallScope::ScriptCallScope(lua_State* state) : state_(state) {
  auto found = States().find(state_);
  if (found != States().end()) ++found->second.callDepth;
}

ScriptCallScope::~ScriptCallScope() {
  auto found = States().find(state_);
  if (found == States().end()) return;
  if (--found->second.callDepth > 0 || !found->second.closeRequested) return;
  // Whatever the state registered since its close was asked for goes with it.
  RemoveListenersOf(state_, found->second);
  States().erase(found);
  CloseLuaState(state_);
}
