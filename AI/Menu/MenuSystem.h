// The one menu system: menus read at start, the open menu's objects in the current level,
// history, navigation and the listeners that open and close menus by message.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AI/Menu/Menu.h"
#include "AI/Menu/MenuControls.h"
#include "Core/MessageListener.h"

class MenuSystem final : public MenuControls {
 public:
  // The process's one menu system.
  static MenuSystem& Get();

  // Registers "GotoMenuMsg", "CloseMenus", "PrevMenuMsg" and "LevelInitializeComplete" (never
  // removed), installs the menu system for the device events' menu calls, forgets any earlier menus and state, reads
  // "Assets/GameObjects/MainMenu.xml" and "PauseMenu.xml" into root "Menus" and builds a Menu from each of its
  // databases. A missing file fails the start-up check.
  static void Init();

  // Builds a Menu from every database under root "Menus"; entries of other kinds are skipped
  // with a printed line. Nothing when "Menus" is missing.
  void BuildMenus();
  // Creates and loads the menu `name`, replacing one of that name.
  void AddMenu(const char* name);

  // The three changes of the shown menu below announce objects at once, so scripts run inside
  // them. One asked for from inside another (a script answering an announcement) waits until
  // the running one is done and then runs in turn; a few such follow-ups are run, further ones
  // are dropped with a printed line. So the menu shown is always one whole menu.

  // Opens `menu`: closes the open one (or, when closed, starts a fresh history), records it in
  // the history (or steps back when it is already there), copies its objects into the current
  // level, announcing each, and announces its entry item (its default item, selected, when it
  // has one). An unknown name leaves the system open with nothing shown.
  void GotoMenu(const char* menu) override;
  // Closes the open menu: removes its objects from the level they were copied into (when that is
  // still the current level), announcing each first. The history is kept.
  void CloseMenu();
  // Goes back one menu in the history with the hover sound, opening it like GotoMenu; refused,
  // silently, on "GameLobby" while "GlobalVariables"."AllPlayersNotLockedIn" is 0.0.
  void MenuBack() override;
  // Moves the open menu's selection one item forward or back (with the hover sound outside the
  // lobby, player and team menus); nothing while closed.
  void MenuNext() override;
  void MenuPrevious() override;
  // Chooses the open menu's selected item: the select sound and the item's message.
  void MenuSelect() override;

  // Whether a menu is shown (also read by the scripting system's update and input events).
  bool IsOpen() const;
  const std::string& GetCurrentMenu() const { return currentMenu_; }
  const std::vector<std::string>& GetHistory() const { return history_; }
  const std::vector<std::string>& GetSpawnedObjects() const { return spawnedObjects_; }
  // The menu `name`; null when none was loaded under it.
  Menu* FindMenu(const std::string& name) const;

  // The listeners Init registers.
  static Listener OnGotoMenuMsg;
  static Listener OnCloseMenus;
  static Listener OnPrevMenuMsg;

 private:
  // A change of the shown menu, kept while another runs.
  struct MenuChange {
    enum class Kind { Goto, Close, Back } kind;
    std::string menu;  // for Goto
  };

  MenuSystem();
  MenuSystem(const MenuSystem&) = delete;
  MenuSystem& operator=(const MenuSystem&) = delete;

  void Reset();
  void SetOpen(bool open);
  // Runs `change` at once, or after the change under way when one is.
  void Change(MenuChange change);
  void Apply(const MenuChange& change);
  // The bodies of GotoMenu, CloseMenu and MenuBack.
  void OpenMenu(const std::string& menu);
  void RemoveMenuObjects();
  void StepBack();
  // Goes to `menu` without touching the history (going back).
  void ReturnToMenu(std::string menu);
  // Copies every object of the menu into the current level, in file order.
  void SpawnMenuObjects(const std::string& menu);
  // Steps the selection of the current menu back once when its selected item is `item`.
  void StepBackFrom(const char* menu, const char* item);

  std::vector<std::string> spawnedObjects_;
  std::vector<std::string> history_;
  std::map<std::string, std::unique_ptr<Menu>> menus_;
  std::string currentMenu_ = "NONE";
  std::string spawnLevel_;  // the level spawnedObjects_ were copied into
  bool bChanging_ = false;  // a GotoMenu, CloseMenu or MenuBack is running
  std::deque<MenuChange> dqPendingChanges_;
};
