// How many zoom steps undo a browser's drawing scale, so that its pages come
// out pixel for pixel as at scale 1 (the only scale the game's pictures
// match).
//
// Thread-safety: pure function. Failure behaviour: none; a scale that no
// zoom level undoes gives no answer.
#pragma once

#include <optional>

namespace velmora {

// The presses from 100 % zoom to the Chromium zoom level 1 / scale: positive
// for zooming out (Ctrl+minus), negative for zooming in (Ctrl+plus), 0 at
// scale 1. Empty when 1 / scale is none of Chromium's zoom levels (110 dpi
// draws at 1.140625, for example).
std::optional<int> ZoomStepsUndoingScale(double scale);

}  // namespace velmora
