// The engine functions every script state gets as globals.
#pragma once

struct lua_State;

// Sets the globals SayHey, FindData, SetData, Send, SendImmediate, Listen, UnListen, RayCast
// and RayCastName in `state`, in that order.
void RegisterScriptBindings(lua_State* state);

// The data functions (the message functions are in ScriptMessages.h, the ray casts in
// ScriptRayCast.h). Each takes its arguments from the calling state's stack and returns the
// number of results pushed.
int LuaSayHey(lua_State* state);    // SayHey(text): prints "Hey Guys!" and the text
int LuaFindData(lua_State* state);  // FindData(path) -> number, string, boolean or nothing
int LuaSetData(lua_State* state);   // SetData(path, value): writes an existing value of that kind,
                                    // never root "CurrentLevel"
