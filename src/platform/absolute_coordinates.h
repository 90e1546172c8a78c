// Screen pixels as the absolute mouse coordinates of window systems that take
// positions normalised to 0..65535 across the primary screen (Win32 SendInput
// with MOUSEEVENTF_ABSOLUTE).
//
// Thread-safety: pure functions. Failure behaviour: none; a screen one pixel
// (or less) across has only position 0, and far off-screen pixels saturate.
#pragma once

#include "util/geometry.h"

namespace velmora {

// 65535.0 / (extent - 1) * pixel in double precision, truncated toward zero,
// so 0 maps to 0 and extent - 1 to 65535.
int NormalizedAbsoluteCoordinate(int pixel, int extent);
Point NormalizedAbsolutePoint(Point pixel, Size screen);

}  // namespace velmora
