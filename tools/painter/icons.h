// The window and button icons, painted on a key colour that the PNG writer
// turns transparent.
#pragma once

#include "imaging/image.h"

namespace velmora::painter {

// Used by no icon as a visible colour.
inline constexpr ColorRef kIconClear = MakeColor(1, 2, 3);

// 128: a slice of layer cake with a cherry, 32 x 32; other sizes for the
// desktop's icon theme.
Image PaintAppIcon(int size = 32);
// The sizes the desktop's icon theme is given.
inline constexpr int kAppIconThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
Image PaintPlayIcon();    // 133: a play triangle, 16 x 16
Image PaintFolderIcon();  // 134: an open folder, 16 x 16

}  // namespace velmora::painter
