// The "Send Bug Report" dialog on Windows (template 140): what happened, in
// the user's words, saved with the shared bundle into a folder the user
// picks; the dialog tells how the save went. Nothing is sent anywhere.
//
// Ownership: a value owned by whoever runs it; keeps the screen reader by
// pointer (it must outlive the dialog; may be null).
// Thread-safety: user-interface thread only.
// Failure behaviour: a cancelled folder choice saves nothing; a folder or
// file that cannot be written is named in the dialog's result line.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui_win32/bound_dialog.h"

namespace velmora {
class GameScreen;
}

namespace velmora::win32 {

inline constexpr int kBugReportDialogTemplateId = 140;

// Control ids of template 140.
enum BugReportControl : int {
  kReportIntroText = 1101,
  kReportQuestionText = 1102,
  kReportDescriptionEdit = 1103,
  kReportContentsText = 1104,
  kReportResultText = 1105,
  kReportSaveButton = 1106,
};

// Whether a "Send Bug Report" dialog is open in this process.
bool IsBugReportDialogOpen();

// Ends with its Close button or the close box.
class CBugReportDlg : public TemplateDialog {
 public:
  // Asks for the folder the report goes into; empty when the user cancels.
  using FolderChooser = std::function<std::wstring(HWND owner)>;

  explicit CBugReportDlg(const GameScreen* screen);
  ~CBugReportDlg() override;

  // The folder of the last report saved; empty before.
  const std::string& last_folder() const { return lastFolder_; }
  // Replaces the shell's folder chooser (for tests).
  void set_folder_chooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

 private:
  void InitDialog() override;
  INT_PTR OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnWindowGone() override;
  void SaveReport();

  const GameScreen* screen_;
  FolderChooser chooseFolder_;
  std::string lastFolder_;
};

}  // namespace velmora::win32
