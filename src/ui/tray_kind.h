// Which kind of notification area the toolkit's tray icon talks to.
#pragma once

#include "app/tray_activation.h"

namespace velmora {

// kSingleActivation when the toolkit will show its tray icon as a
// StatusNotifierItem (a StatusNotifierWatcher is registered on the session
// bus; the toolkit chooses that protocol then); kReportsDoubleClick otherwise
// (an XEmbed tray, or no session bus at all).
TrayKind DetectTrayKind();

}  // namespace velmora
