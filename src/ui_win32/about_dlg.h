// The "About Velmora" box on Windows (template 100): the program line, the
// notices, and the two links drawn in blue over the places the template
// marks with hidden controls; a click on a link opens its address with the
// shell.
//
// Ownership: a value owned by whoever runs it; owns its small font.
// Thread-safety: user-interface thread only.
// Failure behaviour: a link the shell cannot open opens nothing and shows
// nothing.
#pragma once

#include <windows.h>

#include "view/about_box.h"

namespace velmora::win32 {

inline constexpr int kAboutDialogTemplateId = 100;

// Control ids of template 100.
enum AboutControl : int {
  kAboutTrademarkId = 999,
  kAboutLegalWarningId = 1000,
  kAboutWebsitePlace = 1062,
  kAboutContactPlace = 1063,
  kAboutProgramLineText = 1064,
  kAboutOwnershipText = 1065,
  kAboutContactCaptionText = 1066,
  kAboutWebsiteCaptionText = 1067,
};

class CAboutDlg {
 public:
  CAboutDlg() = default;
  ~CAboutDlg();
  CAboutDlg(const CAboutDlg&) = delete;
  CAboutDlg& operator=(const CAboutDlg&) = delete;

  // Runs the box modally over `owner` until OK or the close box.
  void RunModal(HINSTANCE instance, HWND owner);
  // Opens the box without a loop of its own; false when it could not be made.
  bool Create(HINSTANCE instance, HWND owner);
  bool ended() const { return ended_; }
  HWND hwnd() const { return hwnd_; }

  // The link whose place holds `client` (in the box's client coordinates);
  // null when none does.
  const AboutLink* LinkAt(POINT client) const;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void InitDialog();
  void OnPaint();
  RECT PlaceOf(int control) const;
  void End(int result);

  HWND hwnd_ = nullptr;
  HFONT smallFont_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
};

}  // namespace velmora::win32
