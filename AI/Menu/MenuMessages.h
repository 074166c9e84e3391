// The names of the messages the menu system answers and the ones it posts for scripts.
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// Requests the menu system answers (queued by scripts, menu items and the pause flow).
inline constexpr Message<Expects({Arg::String})> GotoMenuMsg{"GotoMenuMsg"};  // (menu)
inline constexpr Message<kNoArguments> CloseMenus{"CloseMenus"};
inline constexpr Message<kNoArguments> PrevMenuMsg{"PrevMenuMsg"};

// What scripts hear of the selection, queued: an item to show as selected, and a change.
inline constexpr Message<Expects({Arg::String})> InitMenuItemSelectedMsg{"InitMenuItemSelectedMsg"};  // (item)
// (old item, new item)
inline constexpr Message<Expects({Arg::String, Arg::String})> MenuItemSelectedMsg{"MenuItemSelectedMsg"};

// The pause flow's requests, from the main window, scripts and menu items.
inline constexpr Message<kNoArguments> ExitToMainMenuMSG{"ExitToMainMenuMSG"};

}  // namespace msg
