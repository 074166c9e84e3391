// A menu's items read from its database, the selection moving over them, and the chosen item fired.
#include "AI/Menu/Menu.h"

#include <algorithm>
#include <utility>

#include "AI/Menu/MenuMessages.h"
#include "Audio/AudioMessages.h"
#include "Core/CoreServices.h"
#include "Core/Database.h"
#include "Core/Levels/RootLookup.h"
#include "Core/MessageHandler.h"
#include "Core/Print.h"

namespace {

// The child database `name` of `node`; null when missing or holding another kind of value.
Database* Child(Database* node, const std::string& name) {
  if (node == nullptr || node->GetType(name) != META_DATABASE) return nullptr;
  return node->GetHandle<Database>(name).pData_;
}

// The string value `key` of `object`: null when missing; a value of another type is reported
// and counts as missing.
const std::string* ItemText(Database& object, const std::string& menu, const char* key) {
  const unsigned type = object.GetType(key);
  if (type == META_MISSING) return nullptr;
  if (type != META_STRING) {
    Print(PrintArea::Menus, "\"%s\" of item \"%s\" in menu \"%s\" is not a string, ignored\n", key,
          object.GetName().c_str(), menu.c_str());
    return nullptr;
  }
  return object.GetHandle<std::string>(key).pData_;
}

// Whether `object` is marked as its menu's default item. Only an int counts: the file must write
// the flag as an int element.
bool MarkedDefault(Database& object) {
  return object.Holds<int>(HashValue("DefaultToThis")) && *object.GetHandle<int>("DefaultToThis") == 1;
}

}  // namespace

Menu::Menu(std::string name) : name_(std::move(name)) {}

void Menu::Load() {
  Database* menu = Child(levels::FindRootChild(KEY_Menus).pData_, name_);
  if (menu == nullptr) return;
  Database::EntryList children;
  menu->GetEntries(children);
  for (const auto& [childName, entry] : children) {
    Database* child = Child(menu, childName);
    if (child == nullptr) {
      Print(PrintArea::Menus, "\"%s\" in menu \"%s\" is not an object database, ignored\n", childName.c_str(),
            name_.c_str());
      continue;
    }
    if (child->GetType("MenuItem") == META_MISSING) continue;
    const bool isDefault = MarkedDefault(*child);
    const std::string* eventMessage = ItemText(*child, name_, "EventMessage");
    if (eventMessage == nullptr) {
      // The menu opens on its default: a line that cannot be chosen must not be the one shown as chosen.
      if (isDefault)
        Print(PrintArea::Menus, "default item \"%s\" of menu \"%s\" has no message to post, ignored\n",
              childName.c_str(), name_.c_str());
      continue;
    }
    MenuItem* item = AddItem(childName.c_str(), eventMessage->c_str());
    if (const std::string* param = ItemText(*child, name_, "MessageParam")) item->SetMessageParam(param->c_str());
    if (isDefault) {
      defaultItem_ = childName;
      bHasDefault_ = true;
    }
  }
  selected_ = 0;
}

MenuItem* Menu::AddItem(const char* name, const char* eventMessage) {
  auto item = std::make_unique<MenuItem>(name, eventMessage);
  MenuItem* added = item.get();
  // A second child of the same name cannot come from a database; keep the list and map in step.
  if (items_.count(name) == 0) itemNames_.push_back(name);
  items_[name] = std::move(item);
  return added;
}

std::string Menu::GetSelectedName() const { return itemNames_.empty() ? std::string() : itemNames_[selected_]; }

const MenuItem* Menu::FindItem(const std::string& name) const {
  auto found = items_.find(name);
  return found == items_.end() ? nullptr : found->second.get();
}

void Menu::AnnounceEntryItem() {
  if (itemNames_.empty()) return;
  // Announcing the default without selecting it would light one line while Return chose another.
  if (bHasDefault_) {
    auto found = std::find(itemNames_.begin(), itemNames_.end(), defaultItem_);
    if (found != itemNames_.end()) selected_ = static_cast<std::size_t>(found - itemNames_.begin());
  }
  Messages().PostMessage(msg::InitMenuItemSelectedMsg, GetSelectedName());
}

void Menu::Next() { MoveSelection(true); }
void Menu::Previous() { MoveSelection(false); }

void Menu::MoveSelection(bool forward) {
  if (itemNames_.empty()) return;
  const std::string old = GetSelectedName();
  Messages().PostMessage(msg::InitMenuItemSelectedMsg, old);
  const std::size_t count = itemNames_.size();
  selected_ = forward ? (selected_ + 1) % count : (selected_ + count - 1) % count;
  const std::string now = GetSelectedName();
  Messages().PostMessage(msg::InitMenuItemSelectedMsg, now);
  Messages().PostMessage(msg::MenuItemSelectedMsg, old, now);
}

void Menu::Select() const {
  if (itemNames_.empty()) return;
  const MenuItem* item = FindItem(GetSelectedName());
  if (item == nullptr) return;
  Messages().PostMessage(msg::PlaySound, "Select", true, 0.5);
  item->Fire();
}
