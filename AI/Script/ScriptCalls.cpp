// Calling a script component's global functions and running its file, with the fatal error path.
#include <lauxlib.h>
#include <lua.h>

#include "AI/Script/LuaCall.h"
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptStates.h"
#include "AI/Script/ScriptText.h"
#include "Core/Assert.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreServices.h"
#include "Core/Print.h"
#include "Core/ResourceManager.h"
#include "Platform/Files/WholeFile.h"

namespace {

// The check's fixed text, then what names the error's place: the function, the script file, Lua's
// own message and who named the file (the object or level and its slot), or the component's path
// for a state whose origin was never recorded. A script whose file cannot be read, or whose text
// failed to run, may define nothing, so Lua's "attempt to call a nil value" is said to come from that.
std::string LuaErrorDetails(lua_State* state, const std::string& function, const std::string& error,
                            const std::string& componentPath) {
  const ScriptOrigin* origin = FindScriptOrigin(state);
  if (origin == nullptr) {
    return "Lua Error! function \"" + function + "\" failed: " + error + " (the script component at \"" +
           componentPath + "\")";
  }
  std::string text;
  std::string why;
  if (!ReadTextFile(origin->file, &text)) {
    why = "; the file could not be read";
  } else if (!origin->chunkError.empty()) {
    why = "; the file did not run: " + origin->chunkError;
  }
  return "Lua Error! function \"" + function + "\" of script file \"" + origin->file + "\" failed: " + error + why +
         content::NamedBy(origin->namedBy);
}

lua_State* OpenStateOf(const DataHandle<Database>& component) {
  if (component.pData_ == nullptr || !component.pData_->Holds<lua_State*>(KeyId(KEY_LuaState))) return nullptr;
  DataHandle<lua_State*> state = component.pData_->GetHandle<lua_State*>(KeyId(KEY_LuaState));
  if (!state.IsValid() || !IsScriptStateOpen(*state)) return nullptr;
  return *state;
}

}  // namespace

void CallScriptFunction(DataHandle<Database> component, const std::string& name,
                        const std::vector<std::string>& arguments) {
  lua_State* state = OpenStateOf(component);
  if (state == nullptr) {
    PrintRaw("Invalid script database, couldn't find lua state\n");  // a fixed text: raw
    return;
  }
  // An object's "End" runs once: an "End" that destroys its own object, or a later one of the
  // same pass that destroys an object already ended, asks for it again.
  if (!NoteScriptFunctionCall(state, name)) return;
  // The component may be gone when the call returns (a script can destroy its own object),
  // so everything the error report needs is taken now.
  const std::string path = component.pData_->GetFullPath();
  ScriptCallScope scope(state);
  auto pushArguments = [&arguments](lua_State* inside) {
    luaL_checkstack(inside, static_cast<int>(arguments.size()), "too many arguments");
    for (const std::string& argument : arguments) PushLuaText(inside, argument);
    return static_cast<int>(arguments.size());
  };
  std::string error;
  std::string traceback;
  if (CallLuaGlobal(state, name, pushArguments, &error, &traceback)) return;
  PrintScriptText("Error executing lua function \"" + name + "\" : (" + path + ")" + error + "\n{" + traceback + "}\n");
  FlushPrinted();
  HP_FAIL_IF_TEXT(true, "true", LuaErrorDetails(state, name, error, path).c_str());
}

void RunScriptChunk(lua_State* state, const std::string& resourcePath) {
  std::string text;
  ResourceManager* resources = GetCoreServices().pResourceManager;
  auto* resource =
      resources != nullptr ? static_cast<Resource<std::string>*>(resources->FindResource(resourcePath)) : nullptr;
  if (resource != nullptr && resource->GetData() != nullptr) {
    text = *resource->GetData();
  } else {
    ScriptFileLoader(resourcePath, &text);
  }
  ScriptCallScope scope(state);
  std::string error;
  const bool ran = RunLuaChunk(state, text, resourcePath, &error);
  if (!ran) PrintScriptText("\nLUA ERR:: " + error + "\n");
  SetScriptChunkError(state, ran ? std::string() : error);
}
