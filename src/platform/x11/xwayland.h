// Whether the X server is XWayland, the X server a Wayland compositor runs
// for its X clients.
//
// Thread-safety: the desktop's thread only. Failure behaviour: a server that
// cannot answer reads as not XWayland.
#pragma once

#include <string>
#include <vector>

#include "platform/x11/xcb_connection.h"

namespace velmora::x11 {

// XWayland names its outputs "XWAYLAND0", "XWAYLAND1", ...: the one mark it
// leaves that every version has (the XWAYLAND extension is newer).
bool NamesMarkXWayland(const std::vector<std::string>& output_names);

// Asks the server for its RandR output names.
bool RunsOnXWayland(XcbConnection& x);

}  // namespace velmora::x11
