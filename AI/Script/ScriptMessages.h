// Scripts on the message bus: sending messages and Lua functions listening to them.
#pragma once

#include "Core/MessageListener.h"

struct lua_State;

// Send(name, up to four numbers or strings): queues the message as a script's post (refused beyond
// the scripts' ceiling, MessageHandler::ScriptPosts); any other value sends nothing.
int LuaSend(lua_State* state);
// SendImmediate(name, up to three numbers or strings): delivers the message at once; what its
// listeners post counts as the script's. It sends nothing inside 64 immediate sends from scripts
// still running, once 10000 immediate sends from scripts have been made under the outermost one
// still running (the fan-out of listeners that each send more than once), once 100000 have been
// made this frame (since ReportRefusedImmediateSends), or from a finalizer run by closing a state.
// Of the refusals for depth, fan-out and frame, the first in a frame prints its line and the later
// ones are only counted, for ReportRefusedImmediateSends.
int LuaSendImmediate(lua_State* state);
// Ends a frame of immediate sends from scripts: prints one line with the number of refusals not
// printed since the last call, if any, lets the next refusal print its own line again and gives
// the frame's bound back. The scripting system calls it once a frame.
void ReportRefusedImmediateSends();
// Listen(message, function): the global `function` of this state runs on every `message`.
int LuaListen(lua_State* state);
// UnListen(message, function): removes every listener of `message` this state registered.
int LuaUnListen(lua_State* state);

// The bus callback behind Listen: data[0] the state, data[1] the function name; passes the
// message's doubles and strings as arguments. A failing function prints its error and the
// delivery goes on.
Listener ScriptMessageCallback;
