// The names of the messages the menu system answers and the ones it posts for scripts.
#pragma once

namespace msg {

// Requests the menu system answers (queued by scripts, menu items and the pause flow).
inline constexpr char GotoMenuMsg[] = "GotoMenuMsg";  // (string menu)
inline constexpr char CloseMenus[] = "CloseMenus";    // ()
inline constexpr char PrevMenuMsg[] = "PrevMenuMsg";  // ()

// What scripts hear of the selection, queued: an item to show as selected, and a change.
inline constexpr char InitMenuItemSelectedMsg[] = "InitMenuItemSelectedMsg";  // (string item)
inline constexpr char MenuItemSelectedMsg[] = "MenuItemSelectedMsg";          // (string old item, string new item)

// The pause flow's requests, from the main window, scripts and menu items.
inline constexpr char ExitToMainMenuMSG[] = "ExitToMainMenuMSG";  // ()

}  // namespace msg
