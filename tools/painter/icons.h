// The window and button icons, painted on a key colour that the PNG writer
// turns transparent.
#pragma once

#include "imaging/image.h"

namespace velmora::painter {

// Used by no icon as a visible colour.
inline constexpr ColorRef kIconClear = MakeColor(1, 2, 3);

Image PaintAppIcon();     // 128: a slice of layer cake with a cherry, 32 x 32
Image PaintPlayIcon();    // 133: a play triangle, 16 x 16
Image PaintFolderIcon();  // 134: an open folder, 16 x 16

}  // namespace velmora::painter
