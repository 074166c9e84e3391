// Opening, closing and going back through menus, and moving and choosing within the open one.
#include <algorithm>
#include <string>
#include <utility>

#include "AI/Menu/MenuSystem.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreServices.h"
#include "Core/Levels/RootLookup.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

// Menu changes that scripts ask for while the menu changes, run one after the other; a script
// that answers every change with another would otherwise never let the change end.
constexpr unsigned kMostFollowUpChanges = 16;

void PostHoverSound() { Messages().PostMessage(msg::PlaySound, "Hover", true, 0.5); }

// The lobby screens move their cursor without the hover sound: their scripts play their own.
bool IsSilentMenu(const std::string& menu) {
  return menu == "GameLobby" || menu == "PlayerSelect" || menu == "TeamSelect";
}

// Going back from the lobby waits until every player has locked in.
bool LobbyBackRefused(const std::string& menu) {
  if (menu != "GameLobby") return false;
  const DataHandle<Database> globals = levels::FindRootChild(KEY_GlobalVariables);
  return globals.pData_ != nullptr && globals.pData_->GetType("AllPlayersNotLockedIn") == META_DOUBLE &&
         *globals.pData_->GetHandle<double>("AllPlayersNotLockedIn") == 0.0;
}

}  // namespace

void MenuSystem::GotoMenu(const char* menu) { Change({MenuChange::Kind::Goto, menu}); }
void MenuSystem::CloseMenu() { Change({MenuChange::Kind::Close, {}}); }
void MenuSystem::MenuBack() { Change({MenuChange::Kind::Back, {}}); }

void MenuSystem::Change(MenuChange change) {
  if (bChanging_) {
    dqPendingChanges_.push_back(std::move(change));
    return;
  }
  bChanging_ = true;
  for (unsigned followUps = 0;; ++followUps) {
    Apply(change);
    if (dqPendingChanges_.empty()) break;
    if (followUps == kMostFollowUpChanges) {
      Print(PrintArea::Menus, "%zu menu changes asked for while the menu changed are dropped\n",
            dqPendingChanges_.size());
      dqPendingChanges_.clear();
      break;
    }
    change = std::move(dqPendingChanges_.front());
    dqPendingChanges_.pop_front();
  }
  bChanging_ = false;
}

void MenuSystem::Apply(const MenuChange& change) {
  switch (change.kind) {
    case MenuChange::Kind::Goto: return OpenMenu(change.menu);
    case MenuChange::Kind::Close: return RemoveMenuObjects();
    case MenuChange::Kind::Back: return StepBack();
  }
}

void MenuSystem::OpenMenu(const std::string& name) {
  if (IsOpen()) {
    RemoveMenuObjects();
  } else {
    history_.clear();
  }
  SetOpen(true);
  Menu* target = FindMenu(name);
  if (target == nullptr) return;
  currentMenu_ = name;
  if (std::find(history_.begin(), history_.end(), name) != history_.end()) {
    history_.pop_back();
  } else {
    history_.push_back(name);
  }
  SpawnMenuObjects(name);
  target->AnnounceEntryItem();
}

void MenuSystem::StepBack() {
  if (LobbyBackRefused(currentMenu_)) return;
  PostHoverSound();
  if (history_.size() <= 1) return;
  history_.pop_back();
  if (IsOpen()) ReturnToMenu(history_.back());
}

void MenuSystem::StepBackFrom(const char* menu, const char* item) {
  Menu* current = FindMenu(currentMenu_);
  if (current != nullptr && currentMenu_ == menu && current->GetSelectedName() == item) current->Previous();
}

// By value: callers pass an entry of the history, and a reference into it must not depend on the
// history staying as it is while objects are announced.
void MenuSystem::ReturnToMenu(std::string menu) {
  // The exit screens never reopen on their confirming item.
  StepBackFrom("Exit Menu", "ExitGame");
  StepBackFrom("PauseExitToMainMenu", "ExitToMainMenu");
  StepBackFrom("PauseExitMenu", "ExitGame");
  RemoveMenuObjects();
  SetOpen(true);
  Menu* target = FindMenu(menu);
  if (target == nullptr) return;
  currentMenu_ = menu;
  SpawnMenuObjects(menu);
  target->AnnounceEntryItem();
}

void MenuSystem::MenuNext() {
  Menu* current = IsOpen() ? FindMenu(currentMenu_) : nullptr;
  if (current == nullptr) return;
  if (!IsSilentMenu(currentMenu_)) PostHoverSound();
  current->Next();
}

void MenuSystem::MenuPrevious() {
  Menu* current = IsOpen() ? FindMenu(currentMenu_) : nullptr;
  if (current == nullptr) return;
  if (!IsSilentMenu(currentMenu_)) PostHoverSound();
  current->Previous();
}

void MenuSystem::MenuSelect() {
  Menu* current = IsOpen() ? FindMenu(currentMenu_) : nullptr;
  if (current != nullptr) current->Select();
}
