// Script lifecycle: objects announced and destroyed, levels completed, switched and unloaded, files changed.
#include "AI/Script/ScriptLifecycle.h"

#include <string>

#include "AI/Script/DataPath.h"
#include "AI/Script/ScriptComponent.h"
#include "AI/Script/ScriptSlotTable.h"
#include "AI/Script/ScriptText.h"
#include "Core/Content/ContentLines.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/MessageArguments.h"
#include "Core/MessageHandler.h"
#include "Core/ObjectAnnouncement.h"
#include "Core/Print.h"
#include "Core/ResourceManager.h"

namespace {

DataHandle<Database> ObjectNode(const std::string& level, const std::string& object) {
  return levels::FindObject(levels::FindLevel(level), object);
}

bool HasLuaState(const DataHandle<Database>& component) {
  return component.pData_ != nullptr && component.pData_->Holds<lua_State*>(KeyId(KEY_LuaState));
}

// What a walk over an owner's slots finds in one of them.
enum class Slot {
  End,        // the slot is missing (or the owner gone): no later slot is read
  Other,      // a value of another kind than a database: nothing to run
  Component,  // a script component
};

Slot SlotIn(const DataHandle<Database>& owner, const std::string& slot) {
  if (owner.pData_ == nullptr) return Slot::End;
  const unsigned held = owner.pData_->GetType(slot);
  if (held == META_MISSING) return Slot::End;
  return held == META_DATABASE ? Slot::Component : Slot::Other;
}

// Every script component in the slots of the owner `findOwner` returns (an object or a level), in
// turn, up to the first missing slot; the owner is looked up again for each, since a script's
// chunk, "Start" or "End" may destroy it. A slot of another kind is passed over, with its line
// when `refuse` (the walk that would have run it).
template <class FindOwner, class Visit>
void ForEachSlot(FindOwner findOwner, bool refuse, Visit visit) {
  for (unsigned i = 0; i < kScriptSlotCount; ++i) {
    const std::string slot = ScriptSlotTable::Get(i);
    const DataHandle<Database> owner = findOwner();
    const Slot held = SlotIn(owner, slot);
    if (held == Slot::End) return;
    if (held == Slot::Other) {
      if (refuse) content::Refuse(content::kScriptReader, *owner.pData_, content::Lack{slot.c_str()});
      continue;
    }
    visit(ChildNode(owner, slot), slot);
  }
}

template <class Visit>
void ForEachObjectSlot(const std::string& level, const std::string& object, bool refuse, Visit visit) {
  ForEachSlot([&] { return ObjectNode(level, object); }, refuse, visit);
}

bool IsInactivePlayer(int player) {
  const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
  const std::string key = "ActivePlayer" + std::to_string(player);
  return globals.pData_ != nullptr && globals.pData_->GetType(key) == META_DOUBLE &&
         *globals.pData_->GetHandle<double>(key) == 0.0;
}

}  // namespace

void OnObjectCreated(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const DataHandle<Database>* handle = ValueArgument<DataHandle<Database>, 0>(msg::msgObjectCreated, args);
  if (handle == nullptr) return;
  const DataHandle<Database> announced = *handle;
  const std::string object = StringArgument(args, 1);
  const std::string level = StringArgument(args, 2);
  if (announced.pData_ == nullptr || ObjectNode(level, object).pData_ != announced.pData_) {
    Print(PrintArea::Scripting, "Object \"%s\" of level \"%s\" ignored: it is not where it was announced\n",
          object.c_str(), level.c_str());
    return;
  }
  ForEachObjectSlot(level, object, true, [&](DataHandle<Database> component, const std::string& slot) {
    LoadScript(component);
    // Found again by its exact names (its file may have destroyed the object): a dotted path
    // cannot name an object with "." or a leading blank in its name.
    component = ChildNode(ObjectNode(level, object), slot);
    if (component.pData_ == nullptr) {
      Print(PrintArea::Scripting, "No script component at \"Levels.%s.GameObjects.%s.%s\" for \"Start\"\n",
            level.c_str(), object.c_str(), slot.c_str());
      return;
    }
    CallScriptFunction(component, "Start");
  });
}

void OnObjectDestroyed(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string object = StringArgument(args, 0);
  const std::string level = StringArgument(args, 1);
  ForEachObjectSlot(level, object, false, [&](DataHandle<Database> component, const std::string& slot) {
    if (HasLuaState(component)) {
      CallScriptFunction(component, "End");
      component = ChildNode(ObjectNode(level, object), slot);  // "End" may have removed it
      if (component.pData_ == nullptr) return;
    }
    DataHandle<Database> list = levels::FindComponentList(levels::FindLevel(level), KEY_Scripts);
    if (list.pData_ != nullptr) list.pData_->Remove(component.pData_->GetFullPath());
    CloseScript(component);
  });
}

void OnLevelInitializeComplete(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string level = StringArgument(args, 0);
  DataHandle<Database> current = levels::FindCurrentLevel();
  if (current.pData_ != nullptr) {
    const std::string currentName = current.pData_->GetName();
    for (int n = 0; n < 4; ++n) {
      const std::string player = "Player" + std::to_string(n);
      if (!IsInactivePlayer(n) || ObjectNode(currentName, player).pData_ == nullptr) continue;
      RetireObject(ObjectNode(currentName, player), player, currentName);
    }
  }
  // The level's own slots.
  ForEachSlot([&] { return levels::FindLevel(level); }, true,
              [](DataHandle<Database> component, const std::string&) { LoadScript(component); });
}

void OnLevelSwitched(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string oldLevel = StringArgument(args, 0);
  const std::string newLevel = StringArgument(args, 1);
  if (!oldLevel.empty()) CallListedScripts(oldLevel, "End");
  if (!newLevel.empty()) CallListedScripts(newLevel, "Start");
}

void OnUnloadLevel(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string level = StringArgument(args, 0);
  for (const std::string& entry : ListedScriptPaths(level)) CloseScript(FindListedComponent(level, entry));
}

void OnUnloadAllLevels(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) {
  ForEachListedScript([](const std::string& level, const std::string& entry, DataHandle<Database> component) {
    CallScriptFunction(component, "End");
    CloseScript(FindListedComponent(level, entry));  // "End" may have closed it already
  });
}

void OnResourceReloaded(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  const std::string name = StringArgument(args, 0);
  const std::size_t dot = name.rfind('.');
  if ((dot == std::string::npos ? name : name.substr(dot + 1)) != "lua") return;
  ResourceManager* resources = GetCoreServices().pResourceManager;
  auto* resource = resources != nullptr ? static_cast<Resource<std::string>*>(resources->FindResource(name)) : nullptr;
  if (resource == nullptr || resource->GetData() == nullptr) {
    Print(PrintArea::Scripting, "\"ResourceReloaded\" for \"%s\" ignored: no such script resource\n", name.c_str());
    return;
  }
  const std::string text = *resource->GetData();
  const std::size_t slash = name.rfind('\\');
  ReloadScriptFile(slash == std::string::npos ? name : name.substr(slash + 1), text);
}

void OnConsolePrint(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  PrintScriptText(StringArgument(args, 0) + "\n");
}
