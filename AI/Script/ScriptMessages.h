// Scripts on the message bus: sending messages and Lua functions listening to them.
#pragma once

#include "Core/MessageListener.h"

struct lua_State;

// Send(name, up to four numbers or strings): queues the message; any other value sends nothing.
int LuaSend(lua_State* state);
// SendImmediate(name, up to three numbers or strings): delivers the message at once. Inside 64
// immediate sends from scripts still running, or from a finalizer run by closing a state, it
// prints a line and sends nothing.
int LuaSendImmediate(lua_State* state);
// Listen(message, function): the global `function` of this state runs on every `message`.
int LuaListen(lua_State* state);
// UnListen(message, function): removes every listener of `message` this state registered.
int LuaUnListen(lua_State* state);

// The bus callback behind Listen: data[0] the state, data[1] the function name; passes the
// message's doubles and strings as arguments. A failing function prints its error and the
// delivery goes on.
Listener ScriptMessageCallback;
