// Scripts on the message bus: sending messages and Lua functions listening to them.
#pragma once

#include "Core/MessageListener.h"

struct lua_State;

// Most values a script's Send carries after the name.
inline constexpr unsigned kMaxPostedValues = 4;
// Most values a script's SendImmediate carries after the name.
inline constexpr unsigned kMaxImmediateValues = 3;
// Most immediate sends from scripts running at once: scripts that answer each other's immediate
// messages would otherwise recurse until the C stack runs out.
inline constexpr unsigned kMaxNestedImmediate = 64;
// Most immediate sends from scripts, itself included, that one outermost send (one made while no
// other is running) may lead to: listeners that each send twice would otherwise owe 2^64
// deliveries under the depth cap, and the frame would never end.
inline constexpr unsigned kMaxImmediateSendsPerOutermost = 10000;
// Most immediate sends from scripts in one frame: a posted chain whose every delivery is a new
// outermost send, each fanning out to the bound above, would otherwise owe a pass's deliveries
// times that bound, and the frame would not end for minutes.
inline constexpr unsigned kMaxImmediateSendsPerFrame = 100000;

// Send(name, up to kMaxPostedValues numbers or strings): queues the message as a script's post
// (refused beyond the scripts' ceiling, MessageHandler::ScriptPosts); any other value sends nothing.
int LuaSend(lua_State* state);
// SendImmediate(name, up to kMaxImmediateValues numbers or strings): delivers the message at once;
// what its listeners post counts as the script's. It sends nothing inside kMaxNestedImmediate
// immediate sends from scripts still running, once kMaxImmediateSendsPerOutermost immediate sends
// from scripts have been made under the outermost one still running (the fan-out of listeners that
// each send more than once), once kMaxImmediateSendsPerFrame have been made this frame (since
// EndImmediateSendFrame), or from a finalizer run by closing a state. Of the refusals for depth,
// fan-out and frame, the first in a frame prints its line and the later ones are only counted, for
// EndImmediateSendFrame.
int LuaSendImmediate(lua_State* state);
// Ends a frame of immediate sends from scripts: prints one line with the number of refusals not
// printed since the last call, if any, lets the next refusal print its own line again and gives
// back the frame's bound, so the next frame may make kMaxImmediateSendsPerFrame again. The
// scripting system calls it once a frame.
void EndImmediateSendFrame();
// Listen(message, function): the global `function` of this state runs on every `message`.
int LuaListen(lua_State* state);
// UnListen(message, function): removes every listener of `message` this state registered.
int LuaUnListen(lua_State* state);

// The bus callback behind Listen: data[0] the state, data[1] the function name; passes the
// message's doubles and strings as arguments. A failing function prints its error and the
// delivery goes on.
Listener ScriptMessageCallback;
