// The menu as the device events see it: the installed menu system's operations and the menu-open flag.
#pragma once

// The navigation the keys, pad buttons and stick messages ask of the menu system. The menu system
// implements it and installs itself; every operation may be called at any time, with or without
// an open menu, and decides for itself what that means.
class MenuControls {
 public:
  // Moves the open menu's selection one item back.
  virtual void MenuPrevious() = 0;
  // Moves the open menu's selection one item on.
  virtual void MenuNext() = 0;
  // Chooses the open menu's selected item.
  virtual void MenuSelect() = 0;
  // Returns to the menu shown before the current one.
  virtual void MenuBack() = 0;
  // Shows the named menu in place of the one shown.
  virtual void GotoMenu(const char* menu) = 0;

 protected:
  MenuControls() = default;
  ~MenuControls() = default;
};

// The installed menu system; null while none is installed, and the device events then make no
// menu call.
MenuControls* GetMenuControls();

// Installs `controls` (null removes the one installed) and returns the one it replaces.
MenuControls* SetMenuControls(MenuControls* controls);

// Whether a menu is on screen, for the device events and the system's update. Written by the menu
// system; false while it does not exist.
bool IsMenuOpen();
void SetMenuOpen(bool open);
