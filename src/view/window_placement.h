// Where the main window opens when nothing places it: the Qt window is
// placed by the window manager; a window made from a dialog template would
// open at the screen's top-left corner, so the Win32 window asks for this.
//
// Thread-safety: pure; call from any thread.
// Failure behaviour: a work area without room gives its top-left corner.
#pragma once

#include "util/geometry.h"

namespace velmora {

// The top-left corner of a window of `outer` size centred in `work_area`
// (the screen less the task bar; right and bottom exclusive). A window
// larger than the work area keeps its top-left corner, and so its caption,
// inside it.
Point OpeningPlace(const Rect& work_area, Size outer);

}  // namespace velmora
