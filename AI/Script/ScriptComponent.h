// Script components: loading a component's file into its own Lua state, calling its functions, closing it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Core/Database.h"

struct lua_State;

// Gives the component a fresh state (ending and closing one it already has), lists it in its
// level's "ComponentLists"."Scripts" under its full path, registers "Scripts\\" + FileName with
// the resource manager (once per path) and runs the file as a chunk. A component without a
// string "FileName" is left unloaded with the design's line and the slot's refusal; one outside a level, or one that
// the "End" of its old state took away, with a printed line.
void LoadScript(DataHandle<Database> component);

// Calls the global function `name` of the component's state with `arguments` as strings.
// A component without an open state prints a line and calls nothing; "End" is not called again
// before "Start" has been. A Lua error, or a missing
// function, prints the function, the component's path, the error and a traceback, then fails
// the check "Lua Error!".
void CallScriptFunction(DataHandle<Database> component, const std::string& name,
                        const std::vector<std::string>& arguments = {});

// Runs the text registered for `resourcePath` in `state`; an error is printed, not fatal.
void RunScriptChunk(lua_State* state, const std::string& resourcePath);

// For every listed component of every level whose FileName is `fileName`: "End", the new text
// run in its own state, then "Start" when the text ran without error.
void ReloadScriptFile(const std::string& fileName, const std::string& text);

// Closes the component's state (deferred while one of its calls runs) and removes the
// component from its parent. Its level list entry is left to the caller.
void CloseScript(DataHandle<Database> component);

// The full path of the current level's listed component whose state is `state`; empty when
// none is. Prints a line and leaves `out` unchanged when the current level has no list.
void GetScriptPath(lua_State* state, std::string& out);

// Resource load callback: the whole text of the file at `path` (engine form); empty when the
// file cannot be read.
void ScriptFileLoader(std::string path, std::string* text);

// The live component that the list entry `entryName` of `levelName` refers to, when the entry is
// still listed and the component still exists with an open state; otherwise a null handle.
// Works for every component name, also those no dotted path can reach.
DataHandle<Database> FindListedComponent(const std::string& levelName, const std::string& entryName);

// The entry names of "Levels".<level>."ComponentLists"."Scripts" in list order (empty when none).
std::vector<std::string> ListedScriptPaths(const std::string& levelName);

// Calls the global `function` of every script listed in `levelName`, in list order, walking a copy
// of the list and finding each entry again just before its call (an earlier call may have closed
// or destroyed it).
void CallListedScripts(const std::string& levelName, const char* function);

// What ForEachListedScript calls: the level's name, the list entry's name and its live component.
using ListedScriptVisit =
    std::function<void(const std::string& level, const std::string& entry, DataHandle<Database> component)>;

// Calls `visit` on every listed component of every loaded level, in level and list order. The
// level names are copied first, each level's list when its turn comes, and each entry is found
// again just before its call (and passed over when gone), so `visit` may run scripts.
void ForEachListedScript(const ListedScriptVisit& visit);
