// The names of the messages the menu system answers and the ones it posts for scripts.
#pragma once

#include "Core/MessageKinds.h"

namespace msg {

// Requests the menu system answers (queued by scripts, menu items and the pause flow), never lost
// to a flood.
inline constexpr Message<Expects({Arg::String})> GotoMenuMsg{"GotoMenuMsg", Posting::KeptAlways};  // (menu)
inline constexpr Message<kNoArguments> CloseMenus{"CloseMenus", Posting::KeptAlways};
inline constexpr Message<kNoArguments> PrevMenuMsg{"PrevMenuMsg", Posting::KeptAlways};

// What scripts hear of the selection, queued: an item to show as selected, and a change.
inline constexpr Message<Expects({Arg::String})> InitMenuItemSelectedMsg{"InitMenuItemSelectedMsg"};  // (item)
// (old item, new item)
inline constexpr Message<Expects({Arg::String, Arg::String})> MenuItemSelectedMsg{"MenuItemSelectedMsg"};

// The pause flow's requests, from the main window, scripts and menu items, kept however much
// scripts or listeners post.
inline constexpr Message<kNoArguments> ExitToMainMenuMSG{"ExitToMainMenuMSG", Posting::KeptAlways};

}  // namespace msg
