// The ids of the pictures and icons that both windows carry: the Win32
// window's resource script and the Qt window's bundled files are named by
// these numbers.
// Thread-safety: constants; safe from any thread.
#pragma once

namespace velmora {

// Icons.
inline constexpr int kApplicationIconId = 128;
inline constexpr int kPlayIconId = 133;
inline constexpr int kOpenFolderIconId = 134;

// The main window's skin (res/pictures/156.bmp).
inline constexpr int kSkinPictureId = 156;

}  // namespace velmora
