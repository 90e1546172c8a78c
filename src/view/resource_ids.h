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

// The options dialog's controls: the Win32 template's control ids, and the
// Qt dialog's object names.
enum OptionsControl : int {
  kOptSpeedGroup = 1001,
  kOptReplayList = 1012,
  kOptPlayButton = 1036,
  kOptBrowseButton = 1037,
  kOptSoundFileEdit = 1040,
  kOptPlayTimeList = 1041,
  kOptAlwaysPlayAgain = 1042,
  kOptAlwaysOnTop = 1043,
  kOptAlwaysHint = 1044,
  kOptSpeedSlider = 1045,
  kOptSoundOnStart = 1047,
  kOptDefaultButton = 1161,
  kOptMinimizeToTray = 1263,
};

}  // namespace velmora
