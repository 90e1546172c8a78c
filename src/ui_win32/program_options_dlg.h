// The "Program options" dialog on Windows (template 130): the controls of the
// options form, bound to an OptionsForm that decides what they show, what
// follows what, what Default puts in and what OK writes.
//
// Ownership: a value owned by whoever runs it; the window it makes is
// destroyed when the dialog ends or the object goes.
// Thread-safety: user-interface thread only.
// Failure behaviour: a settings file that cannot be written keeps the dialog
// open with a warning naming the file; a sound that cannot be played is
// ignored; a cancelled file chooser changes nothing.
#pragma once

#include <windows.h>

#include <string>

#include "view/options_form.h"

namespace velmora::win32 {

inline constexpr int kOptionsDialogTemplateId = 130;
inline constexpr int kPlayIconId = 133;
inline constexpr int kOpenFolderIconId = 134;

// Control ids of template 130.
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

class CProgramOptionsDlg {
 public:
  CProgramOptionsDlg() = default;
  ~CProgramOptionsDlg();
  CProgramOptionsDlg(const CProgramOptionsDlg&) = delete;
  CProgramOptionsDlg& operator=(const CProgramOptionsDlg&) = delete;

  // Runs the dialog modally over `owner`; true when it ended with OK (the
  // settings file has then been written).
  bool RunModal(HINSTANCE instance, HWND owner);
  // Opens the dialog without a loop of its own (the caller's loop drives it);
  // false when the window could not be made.
  bool Create(HINSTANCE instance, HWND owner);
  // Once ended: IDOK or IDCANCEL.
  bool ended() const { return ended_; }
  int result() const { return result_; }
  HWND hwnd() const { return hwnd_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void InitDialog();
  void OnCommand(int id, int notification);
  void ReadControls();
  void WriteControls();
  void SetSpeedLabel();
  int SpeedPosition() const;
  void SetSpeedPosition(int speed);
  int Selection(int list) const;
  void Select(int list, int index);
  void OnSoundOnStartClicked();
  void OnPlayAgainClicked();
  void OnPlayTimeSelected();
  void OnBrowse();
  void OnPlay();
  void OnDefault();
  void OnOk();
  void End(int result);

  OptionsForm form_;
  HWND hwnd_ = nullptr;
  HINSTANCE instance_ = nullptr;
  HICON playIcon_ = nullptr;
  HICON browseIcon_ = nullptr;
  bool modal_ = false;
  // Text typed into the replay list's field is no item of the list.
  bool replayTyped_ = false;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

}  // namespace velmora::win32
