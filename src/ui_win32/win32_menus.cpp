#include "ui_win32/win32_menus.h"

#include "util/wide_text.h"

namespace velmora::win32 {

HMENU BuildPopupMenu(const std::vector<MenuItem>& items) {
  HMENU popup = CreatePopupMenu();
  if (popup == nullptr) return nullptr;
  for (const MenuItem& item : items) {
    if (item.command == 0) {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.command), ToWide(item.text).c_str());
    }
  }
  return popup;
}

HMENU BuildMenuBar(const std::vector<MenuPopup>& popups) {
  HMENU bar = CreateMenu();
  if (bar == nullptr) return nullptr;
  for (const MenuPopup& popup : popups) {
    HMENU items = BuildPopupMenu(popup.items);
    if (items == nullptr) continue;
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(items),
                ToWide(popup.title).c_str());
  }
  return bar;
}

}  // namespace velmora::win32
