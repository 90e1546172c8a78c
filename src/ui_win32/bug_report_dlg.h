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

class CBugReportDlg {
 public:
  // Asks for the folder the report goes into; empty when the user cancels.
  using FolderChooser = std::function<std::wstring(HWND owner)>;

  explicit CBugReportDlg(const GameScreen* screen);
  ~CBugReportDlg();
  CBugReportDlg(const CBugReportDlg&) = delete;
  CBugReportDlg& operator=(const CBugReportDlg&) = delete;

  // Runs the dialog modally over `owner` until it is closed.
  void RunModal(HINSTANCE instance, HWND owner);
  // Opens the dialog without a loop of its own; false when it could not be
  // made.
  bool Create(HINSTANCE instance, HWND owner);
  bool ended() const { return ended_; }
  HWND hwnd() const { return hwnd_; }
  // The folder of the last report saved; empty before.
  const std::string& last_folder() const { return lastFolder_; }
  // Replaces the shell's folder chooser (for tests).
  void set_folder_chooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void InitDialog();
  void SaveReport();
  void End(int result);

  const GameScreen* screen_;
  FolderChooser chooseFolder_;
  std::string lastFolder_;
  HWND hwnd_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
};

}  // namespace velmora::win32
