// The one installed menu system of the process and the menu-open flag.
#include "AI/Menu/MenuControls.h"

#include <utility>

namespace {

MenuControls* gMenuControls = nullptr;
bool gMenuOpen = false;

}  // namespace

MenuControls* GetMenuControls() { return gMenuControls; }

MenuControls* SetMenuControls(MenuControls* controls) { return std::exchange(gMenuControls, controls); }

bool IsMenuOpen() { return gMenuOpen; }
void SetMenuOpen(bool open) { gMenuOpen = open; }
