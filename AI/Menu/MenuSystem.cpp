// The menu system's start: its listeners, the menu files and the menus built from them.
#include "AI/Menu/MenuSystem.h"

#include <string>

#include "AI/Menu/MenuControls.h"
#include "AI/Menu/MenuMessages.h"
#include "Core/CoreMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/RootLookup.h"
#include "Core/ListenerTable.h"
#include "Core/MessageArguments.h"
#include "Core/Print.h"
#include "Core/xmlParser.h"

namespace {

// clang-format off
// Registered while the scripting system loads, so the close on "LevelInitializeComplete" runs
// before the scripting system's own listener of that message.
constexpr auto kMenuListeners = MakeListenerTable("Menus", {
    {msg::GotoMenuMsg, &MenuSystem::OnGotoMenuMsg},
    {msg::CloseMenus, &MenuSystem::OnCloseMenus},
    {msg::PrevMenuMsg, &MenuSystem::OnPrevMenuMsg},
    {msg::LevelInitializeComplete, &MenuSystem::OnCloseMenus},
});
// clang-format on

// Both menu files into the one root database "Menus".
void LoadMenus() {
  DataHandle<Database> menus = Root().Add<Database>("Menus");
  LoadXml("Assets/GameObjects/MainMenu.xml", menus.pData_);
  LoadXml("Assets/GameObjects/PauseMenu.xml", menus.pData_);
}

}  // namespace

MenuSystem& MenuSystem::Get() {
  // Made on first use and destroyed at exit with its menus.
  static MenuSystem menuSystem;
  return menuSystem;
}

MenuSystem::MenuSystem() = default;

void MenuSystem::Init() {
  AddListenerTable<kMenuListeners>(Messages());
  MenuSystem& menus = Get();
  SetMenuControls(&menus);
  menus.Reset();
  LoadMenus();
  menus.BuildMenus();
}

void MenuSystem::Reset() {
  spawnedObjects_.clear();
  history_.clear();
  menus_.clear();
  currentMenu_ = "NONE";
  spawnLevel_.clear();
  bChanging_ = false;
  dqPendingChanges_.clear();
  SetOpen(false);
}

void MenuSystem::BuildMenus() {
  const DataHandle<Database> menus = levels::FindRootChild(KEY_Menus);
  if (!menus.IsValid()) return;
  Database::EntryList entries;
  menus->GetEntries(entries);
  for (const auto& [name, entry] : entries) {
    if (menus->GetType(name) != META_DATABASE) {
      Print(PrintArea::Menus, "\"%s\" is not a menu database, ignored\n", name.c_str());
      continue;
    }
    AddMenu(name.c_str());
  }
}

void MenuSystem::AddMenu(const char* name) {
  auto menu = std::make_unique<Menu>(name);
  menu->Load();
  menus_[name] = std::move(menu);
}

Menu* MenuSystem::FindMenu(const std::string& name) const {
  auto found = menus_.find(name);
  return found == menus_.end() ? nullptr : found->second.get();
}

bool MenuSystem::IsOpen() const { return IsMenuOpen(); }

// The flag lives beside the menu controls: the device events and the system's update read it every frame.
void MenuSystem::SetOpen(bool open) { SetMenuOpen(open); }

void MenuSystem::OnGotoMenuMsg(AbstractPointerBase** args, unsigned, AbstractPointerBase**, unsigned) {
  // A copy: opening a menu delivers messages at once, which may take the message's own boxes.
  const std::string menu = StringArgument(args, 0);
  Get().GotoMenu(menu.c_str());
}

void MenuSystem::OnCloseMenus(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { Get().CloseMenu(); }

void MenuSystem::OnPrevMenuMsg(AbstractPointerBase**, unsigned, AbstractPointerBase**, unsigned) { Get().MenuBack(); }
