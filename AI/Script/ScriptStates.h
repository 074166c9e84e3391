// The scripting system's Lua states: opening, call depth, deferred closing, owner ids and their components.
#pragma once

#include <cstddef>
#include <string>

#include "Core/Database.h"

struct lua_State;

// A fresh state with every standard library and the engine functions; never null (a state
// that cannot be made fails the check "Could not create a Lua state").
lua_State* OpenScriptState();

// Removes every message listener the state registered, then closes it. A state with one of its
// functions still running is closed when the outermost of those calls returns; until then it
// counts as closed for IsScriptStateOpen. Unknown or already closed states are ignored.
void CloseScriptState(lua_State* state);

// True for a state made by OpenScriptState that has not been asked to close.
bool IsScriptStateOpen(lua_State* state);

// True while a state is being closed, which runs its finalizers. The engine functions that
// deliver a message at once refuse then: that could take away what the closing works on.
bool IsClosingScriptState();

// Notes that the state's global `function` is about to be called, for the one rule on the order
// of a script's calls: once "End" has been called, it is not called again until "Start" has
// been. Returns false for such a repeated "End", which must not be made; true otherwise.
bool NoteScriptFunctionCall(lua_State* state, const std::string& function);

// Records `component` as the node whose "LuaState" holds `state`, and the place it lies at, for
// FindScriptComponent. Forgotten when the state closes.
void SetScriptComponent(lua_State* state, const Database& component);

// Where a state's script comes from, for the lines about its errors: the file it runs
// ("Scripts\\Player.lua") and who named it (`the "Script" "FileName" of object "Player0" in level
// "Arena"`). Kept until the state is closed for good, so an error in a call that took its own
// component away can still say where it was.
struct ScriptOrigin {
  std::string file;
  std::string namedBy;
  std::string chunkError;  // Lua's message when the file's text last failed to run; empty when it ran
};

// Records `origin` for `state` (replacing an earlier one).
void SetScriptOrigin(lua_State* state, ScriptOrigin origin);

// Records how the file's text last ran in `state`: Lua's message, or empty when it ran.
void SetScriptChunkError(lua_State* state, std::string error);

// The origin recorded for `state`; null for a state without one.
const ScriptOrigin* FindScriptOrigin(lua_State* state);

// The component recorded for an open state at the address `component`, found again at its
// recorded place and still holding that state; a null handle otherwise. `component` is only
// compared, never read: it may be a stale pointer (a list entry whose component was removed).
DataHandle<Database> FindScriptComponent(const Database* component);

// Notes a message name the state listens to, so closing it can remove that listener.
void NoteScriptListener(lua_State* state, const std::string& message);

// Closes every state still open, without calling any of its functions: the scripting system's
// shut-down, after its listeners are gone. Only while no script call is running.
void CloseAllScriptStates();

// Number of states open or waiting to close.
unsigned OpenScriptStateCount();

// Runs a full garbage collection in every state open or waiting to close and returns the bytes
// they hold afterwards: what the scripts keep alive, for memory checks over long runs.
std::size_t CollectScriptMemory();

// "0X" and the state's address as sixteen upper-case hexadecimal digits, leading zeros kept.
void ScriptOwnerId(lua_State* state, std::string& out);

// Marks one call into a state: a close requested meanwhile waits until the last scope ends.
class ScriptCallScope {
 public:
  explicit ScriptCallScope(lua_State* state);
  ~ScriptCallScope();
  ScriptCallScope(const ScriptCallScope&) = delete;
  ScriptCallScope& operator=(const ScriptCallScope&) = delete;

 private:
  lua_State* state_;
};
