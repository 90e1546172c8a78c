#pragma once

#include "util/geometry.h"

namespace velmora {

// The outer window size for a screen whose horizontal plus vertical logical
// resolution is `dpi_sum` (192 at 100 % scaling), for a skin of `skin` size.
// Below 194 the window keeps its natural size and this returns false.
//
// The size counts the frame, the caption and the menu bar: the rule was made
// for a window whose dialog units grow with the resolution, and brings its
// client area back to the skin's own size (6 x 59 pixels of frame, caption and
// menu bar around 227 x 328). A window that lays out its client area in
// pixels already has that size; it must not apply this size to its client
// area, or the skin leaves bands of nothing below and beside it.
bool ScaledWindowSize(int dpi_sum, Size skin, Size* out);

}  // namespace velmora
