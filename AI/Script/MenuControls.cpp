// The one installed menu system of the process.
#include "AI/Script/MenuControls.h"

#include <utility>

namespace {

MenuControls* gMenuControls = nullptr;

}  // namespace

MenuControls* GetMenuControls() { return gMenuControls; }

MenuControls* SetMenuControls(MenuControls* controls) { return std::exchange(gMenuControls, controls); }
