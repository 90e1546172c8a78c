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

#include "ui_win32/bound_dialog.h"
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

// Ends with OK or the close box.
class CAboutDlg : public TemplateDialog {
 public:
  CAboutDlg() : TemplateDialog(kAboutDialogTemplateId) {}
  ~CAboutDlg() override;

  // The link whose place holds `client` (in the box's client coordinates);
  // null when none does.
  const AboutLink* LinkAt(POINT client) const;

 private:
  void InitDialog() override;
  INT_PTR OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnPaint();
  RECT PlaceOf(int control) const;

  HFONT smallFont_ = nullptr;
};

}  // namespace velmora::win32
