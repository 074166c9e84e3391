// Script messages: Send, SendImmediate, Listen, UnListen and the callback that runs Lua listeners.
#include "AI/Script/ScriptMessages.h"

#include <lauxlib.h>
#include <lua.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "AI/Script/LuaCall.h"
#include "AI/Script/ScriptStates.h"
#include "AI/Script/ScriptText.h"
#include "Core/Assert.h"
#include "Core/CoreServices.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

using ScriptValue = std::variant<double, std::string>;

unsigned gImmediateDepth = 0;
unsigned gSendsUnderOutermost = 0;     // immediate sends made since the outermost one began
unsigned gSendsThisFrame = 0;          // immediate sends made since EndImmediateSendFrame
bool gRefusalPrinted = false;          // a refusal line went out this frame
std::uint64_t gRefusalsUnprinted = 0;  // refusals after it, for EndImmediateSendFrame

// True for the first refusal of a frame, which is printed; the later ones are only counted, so a
// fan-out of refused sends prints one line, not one per send.
bool FirstRefusalOfFrame() {
  if (!gRefusalPrinted) {
    gRefusalPrinted = true;
    return true;
  }
  ++gRefusalsUnprinted;
  return false;
}

// Counts one immediate send from a script for as long as its delivery runs.
class ImmediateDepthScope {
 public:
  ImmediateDepthScope() { ++gImmediateDepth; }
  ~ImmediateDepthScope() { --gImmediateDepth; }
  ImmediateDepthScope(const ImmediateDepthScope&) = delete;
  ImmediateDepthScope& operator=(const ImmediateDepthScope&) = delete;
};

// Boxes values[i...] one by one, then posts or sends the message with every box.
template <bool Immediate, class... Ts>
void DeliverBoxed(const std::string& name, const std::vector<ScriptValue>& values, std::size_t i,
                  AbstractPointer<Ts>&&... boxes) {
  if constexpr (sizeof...(Ts) < kMaxPostedValues) {
    if (i < values.size()) {
      if (const double* number = std::get_if<double>(&values[i])) {
        DeliverBoxed<Immediate>(name, values, i + 1, std::move(boxes)..., MakeAbstractPointer(*number));
      } else {
        DeliverBoxed<Immediate>(name, values, i + 1, std::move(boxes)...,
                                MakeAbstractPointer(std::get<std::string>(values[i])));
      }
      return;
    }
  }
  MessageHandler& bus = Messages();
  // What is posted meanwhile, by the script or by an engine listener it sends to, is the script's.
  const MessageHandler::ScriptPosts script(bus);
  if constexpr (Immediate) {
    bus.SendImmediate(name, std::move(boxes)...);
  } else {
    bus.PostMessage(name, std::move(boxes)...);
  }
}

// The shared body of Send and SendImmediate.
template <bool Immediate>
int SendFromScript(lua_State* state, unsigned maxValues, const char* tooMany) {
  const int count = lua_gettop(state) - 1;
  const std::string name = CheckLuaText(state, 1);
  if (count > static_cast<int>(maxValues)) {
    PrintRaw("%s", tooMany);  // a fixed text: raw
    return 0;
  }
  std::vector<ScriptValue> values;
  for (int index = 2; index <= count + 1; ++index) {
    const int type = lua_type(state, index);
    if (type == LUA_TNUMBER) {
      values.emplace_back(lua_tonumber(state, index));
    } else if (type == LUA_TSTRING) {
      values.emplace_back(CheckLuaText(state, index));
    } else {
      return 0;
    }
  }
  if constexpr (Immediate) {
    if (IsClosingScriptState()) {
      Print(PrintArea::SendImmediate, "\"%s\" refused, the script is being closed\n", name.c_str());
      return 0;
    }
    if (gImmediateDepth == 0) gSendsUnderOutermost = 0;
    if (gImmediateDepth >= kMaxNestedImmediate) {
      if (FirstRefusalOfFrame()) {
        Print(PrintArea::SendImmediate, "Can't send immediate message \"%s\": %u immediate sends are already running\n",
              name.c_str(), kMaxNestedImmediate);
      }
      return 0;
    }
    if (gSendsUnderOutermost >= kMaxImmediateSendsPerOutermost) {
      if (FirstRefusalOfFrame()) {
        Print(PrintArea::SendImmediate,
              "Can't send immediate message \"%s\": %u immediate sends already made under one send from a "
              "script\n",
              name.c_str(), kMaxImmediateSendsPerOutermost);
      }
      return 0;
    }
    if (gSendsThisFrame >= kMaxImmediateSendsPerFrame) {
      if (FirstRefusalOfFrame()) {
        Print(PrintArea::SendImmediate,
              "Can't send immediate message \"%s\": %u immediate sends from scripts already made this frame\n",
              name.c_str(), kMaxImmediateSendsPerFrame);
      }
      return 0;
    }
    ++gSendsThisFrame;
    ++gSendsUnderOutermost;
    ImmediateDepthScope depth;
    DeliverBoxed<Immediate>(name, values, 0);
  } else {
    DeliverBoxed<Immediate>(name, values, 0);
  }
  return 0;
}

}  // namespace

int LuaSend(lua_State* state) {
  return SendFromScript<false>(state, kMaxPostedValues, "Can't send message with > 4 arguments\n");
}

int LuaSendImmediate(lua_State* state) {
  return SendFromScript<true>(state, kMaxImmediateValues, "Can't send immediate message with > 3 arguments\n");
}

void EndImmediateSendFrame() {
  if (gRefusalsUnprinted > 0) {
    Print(PrintArea::SendImmediate, "%llu more immediate sends refused this frame\n",
          static_cast<unsigned long long>(gRefusalsUnprinted));
  }
  gRefusalsUnprinted = 0;
  gRefusalPrinted = false;
  gSendsThisFrame = 0;
}

int LuaListen(lua_State* state) {
  const std::string message = CheckLuaText(state, 1);
  const std::string function = CheckLuaText(state, 2);
  if (message.empty()) {
    Print(PrintArea::Listen, "a message name is needed\n");
    return 0;
  }
  // A state already asked to close keeps running only until its current call returns; a listener
  // registered now would outlive it and could later be called in another state at its address.
  if (!IsScriptStateOpen(state)) {
    Print(PrintArea::Listen, "\"%s\" refused, the script is closing\n", message.c_str());
    return 0;
  }
  std::string owner;
  ScriptOwnerId(state, owner);
  Messages().AddListener(message, &ScriptMessageCallback, MakeAbstractPointer<lua_State*>(state),
                         MakeAbstractPointer<std::string>(function), owner);
  NoteScriptListener(state, message);
  return 0;
}

int LuaUnListen(lua_State* state) {
  const std::string message = CheckLuaText(state, 1);
  luaL_checkstring(state, 2);
  std::string owner;
  ScriptOwnerId(state, owner);
  Messages().RemoveListener(message, &ScriptMessageCallback, owner);
  return 0;
}

void ScriptMessageCallback(AbstractPointerBase** args, unsigned argCount, AbstractPointerBase** data,
                           unsigned dataCount) {
  HP_FAIL_IF_TEXT(dataCount != 2, "largc != 2", "Not enough arguments passed from script!");
  if (dataCount != 2) return;
  lua_State* state = *static_cast<lua_State**>(data[0]->GetValue());
  const std::string function = *static_cast<std::string*>(data[1]->GetValue());
  if (!IsScriptStateOpen(state)) return;
  // Copied before any Lua runs: the lookup alone may run script code (a metamethod of the
  // globals), which may take this listener and its boxes away.
  std::vector<ScriptValue> values;
  for (unsigned i = 0; i < argCount; ++i) {
    if (args[i]->GetType() == ARG_STRING) {
      values.emplace_back(*static_cast<std::string*>(args[i]->GetValue()));
    } else if (args[i]->GetType() == ARG_DOUBLE) {
      values.emplace_back(*static_cast<double*>(args[i]->GetValue()));
    } else {
      PrintRaw("Attempt to pass wrong type of value to lua via message\n");  // a fixed text: raw
    }
  }
  auto pushValues = [&values](lua_State* inside) {
    for (const ScriptValue& value : values) {
      if (const double* number = std::get_if<double>(&value)) {
        lua_pushnumber(inside, *number);
      } else {
        PushLuaText(inside, std::get<std::string>(value));
      }
    }
    return static_cast<int>(values.size());
  };
  ScriptCallScope scope(state);
  std::string error;
  if (!CallLuaGlobal(state, function, pushValues, &error, nullptr)) {
    PrintScriptText("Error executing lua function \"" + function + "\" : " + error + "\n");
  }
}
