// The shared menu layouts as Win32 menus: the menu bar of the main window
// and the tray icon's pop-up. Each item sends its command id as WM_COMMAND.
//
// Ownership: the caller owns the menus it gets (DestroyMenu, or SetMenu
// hands a menu bar to its window).
// Thread-safety: user-interface thread only.
// Failure behaviour: null when the system cannot make a menu.
#pragma once

#include <windows.h>

#include <vector>

#include "view/menu_commands.h"

namespace velmora::win32 {

HMENU BuildPopupMenu(const std::vector<MenuItem>& items);
HMENU BuildMenuBar(const std::vector<MenuPopup>& popups);

}  // namespace velmora::win32
