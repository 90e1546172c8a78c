// What a click on the notification-area icon does to the window hidden there,
// for every window toolkit alike.
//
// Trays differ in what they report: an XEmbed tray or the Windows
// notification area reports a single click and, on a second click, a double
// click; a StatusNotifierItem tray (most Linux desktops today) reports one
// activation and never a double click. The double click restores the window
// and brings it to the front; where it can never come, the activation does.
#pragma once

namespace velmora {

enum class TrayClick {
  kSingle,       // the primary activation (a single click, or the one activation)
  kDouble,       // a double click
  kMiddle,       // a middle click
  kContextMenu,  // the menu was asked for (its own handling shows it)
  kOther,
};

enum class TrayKind {
  kReportsDoubleClick,  // XEmbed, Windows
  kSingleActivation,    // StatusNotifierItem
};

enum class TrayAction {
  kNone,
  kRestoreToFront,  // restore, remove the icon, make the window the foreground one
};

TrayAction ActionForTrayClick(TrayClick click, TrayKind tray);

}  // namespace velmora
