// One menu screen: its selectable items in file order, the selection and the default item.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AI/Menu/MenuItem.h"

class Menu {
 public:
  // An empty menu named `name` (the name of its database under root "Menus").
  explicit Menu(std::string name);

  // Reads the items of root "Menus".<name>: every child database holding "MenuItem" and a string
  // "EventMessage" is an item, with "MessageParam" as its argument when given; an int
  // "DefaultToThis" of 1 makes the item the default item (the last such item wins). Children
  // that are not databases, item values of the wrong type and a default mark on a child that is
  // no item are skipped with a printed line. The selection starts on the first item. A missing
  // menu database leaves the menu empty.
  void Load();

  // Appends an item; returns it (owned by the menu).
  MenuItem* AddItem(const char* name, const char* eventMessage);

  // Starts an opening of the menu: selects the default item when there is one (a menu without
  // one opens where its selection was left) and posts "InitMenuItemSelectedMsg" with the selected
  // item, so the item shown as selected is the one chosen. Nothing for a menu without items.
  void AnnounceEntryItem();

  // Moves the selection one item forward (Next) or back (Previous), wrapping at the ends, and
  // posts "InitMenuItemSelectedMsg"(old), "InitMenuItemSelectedMsg"(new) and
  // "MenuItemSelectedMsg"(old, new). Nothing for a menu without items.
  void Next();
  void Previous();

  // Posts "PlaySound"("Select", true, 0.5) and fires the selected item; nothing for a menu
  // without items.
  void Select() const;

  const std::string& GetName() const { return name_; }
  const std::string& GetDefaultItem() const { return defaultItem_; }
  const std::vector<std::string>& GetItemNames() const { return itemNames_; }
  // The selected item's name; empty for a menu without items.
  std::string GetSelectedName() const;
  // The item record of `name`; null when the menu has none.
  const MenuItem* FindItem(const std::string& name) const;

 private:
  void MoveSelection(bool forward);

  std::vector<std::string> itemNames_;
  std::size_t selected_ = 0;  // a position in itemNames_
  std::string defaultItem_ = "NO DEFAULT";
  bool bHasDefault_ = false;  // an item may be named like the no-default mark
  std::map<std::string, std::unique_ptr<MenuItem>> items_;
  std::string name_;
};
