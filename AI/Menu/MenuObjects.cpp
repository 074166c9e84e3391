// The open menu's objects: copied into the current level when it opens, removed when it closes.
#include <string>

#include "AI/Menu/MenuSystem.h"
#include "Core/CoreMessages.h"
#include "Core/Levels/LevelLookup.h"
#include "Core/Levels/RootLookup.h"
#include "Core/MessageHandler.h"
#include "Core/ObjectAnnouncement.h"
#include "Core/Print.h"

namespace {

// The current level's "GameObjects"; null when the level or its list is missing. Looked up again
// after every announcement, since the scripts it starts or ends may change the level.
DataHandle<Database> LevelObjects() { return levels::FindObjects(levels::FindCurrentLevel()); }

// Root "Menus".<menu>; null when the menus or that menu are missing.
DataHandle<Database> MenuNode(const std::string& menu) {
  return levels::FindChild(levels::FindRootChild(KEY_Menus), HashValue(menu));
}

}  // namespace

void MenuSystem::SpawnMenuObjects(const std::string& menu) {
  DataHandle<Database> source = MenuNode(menu);
  if (!source.IsValid() || !LevelObjects().IsValid()) return;
  const std::string level = levels::CurrentLevelName();
  spawnLevel_ = level;
  Database::EntryList children;
  source->GetEntries(children);
  for (const auto& [name, entry] : children) {
    // Children that are not objects were reported when the menu was read.
    DataHandle<Database> child = levels::FindChild(MenuNode(menu), HashValue(name));
    if (!child.IsValid()) continue;
    spawnedObjects_.push_back(name);
    DataHandle<Database> objects = LevelObjects();
    if (!objects.IsValid() || levels::CurrentLevelName() != level) return;
    if (objects->GetType(name) != META_MISSING) {
      // The object it replaces must leave the scripts, physics and the renderer first.
      RetireObject(levels::FindChild(objects, HashValue(name)), name, level);
      objects = LevelObjects();
      if (!objects.IsValid() || levels::CurrentLevelName() != level) return;
      if (objects->GetType(name) != META_MISSING) {
        // A listener made another object under the name meanwhile; it stays, announced as it is.
        Print(PrintArea::Menus, "\"%s\" of menu \"%s\" not shown: the level's object of that name came back\n",
              name.c_str(), menu.c_str());
        spawnedObjects_.pop_back();
        continue;
      }
    }
    child = levels::FindChild(MenuNode(menu), HashValue(name));  // the menus are data too, and scripts ran meanwhile
    if (!child.IsValid()) {
      spawnedObjects_.pop_back();
      continue;
    }
    DataHandle<Database> copy = objects->Add<Database>(*child.pData_, name);
    AnnounceObject(msg::msgObjectCreated, copy, name, level);
  }
}

void MenuSystem::RemoveMenuObjects() {
  StepBackFrom("PauseExitToMainMenu", "ExitToMainMenu");
  SetOpen(false);
  if (!LevelObjects().IsValid()) return;
  const std::string level = levels::CurrentLevelName();
  // Objects copied into another level went with it: a level load closes the menu after the new
  // level is current, and its own objects of the same names must stay.
  if (level == spawnLevel_) {
    // A copy, each name checked again: an object's "End" may destroy other menu objects.
    const std::vector<std::string> spawned = spawnedObjects_;
    for (const std::string& name : spawned) {
      DataHandle<Database> objects = LevelObjects();
      if (!objects.IsValid() || levels::CurrentLevelName() != level) break;
      if (objects->GetType(name) == META_MISSING) continue;
      RetireObject(levels::FindChild(objects, HashValue(name)), name, level);
    }
  }
  currentMenu_ = "NO_MENU";
  spawnedObjects_.clear();
}
