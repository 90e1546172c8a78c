// Drawing a picture with a transparency mask into a GDI device context.
//
// Thread-safety: user-interface thread only, like the device context.
// Failure behaviour: an empty picture, or one GDI cannot make a copy of,
// draws nothing; the device context is left as it was.
#pragma once

#include <windows.h>

#include "imaging/keyed_scaling.h"
#include "util/geometry.h"

namespace velmora::win32 {

// Draws the opaque pixels of `picture` with its top-left corner at `at`,
// exactly as they are: no colour key, no blending.
void DrawKeyedPicture(HDC dc, const KeyedPicture& picture, Point at);

}  // namespace velmora::win32
