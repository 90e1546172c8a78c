#include "ui_win32/bug_report_dlg.h"

// clang-format off
// windows.h first: the shell's headers build on its types.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
// clang-format on

#include <utility>

#include "ui_win32/control_text.h"
#include "util/wide_text.h"
#include "view/bug_report.h"

namespace velmora::win32 {

namespace {

int g_openBugReportDialogs = 0;

std::wstring AskForFolder(HWND owner) {
  // The folder browser is a COM object; this thread may not have COM yet.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::wstring title = ToWide(kBugReportFolderCaption);
  BROWSEINFOW info{};
  info.hwndOwner = owner;
  info.lpszTitle = title.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
  std::wstring chosen;
  if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
    wchar_t path[MAX_PATH] = {};
    if (SHGetPathFromIDListW(list, path)) chosen = path;
    CoTaskMemFree(list);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return chosen;
}

// The edit control keeps line breaks as CR LF; the report's text file is
// written with the program's own line ends.
std::string PlainText(const std::wstring& edited) {
  std::wstring plain;
  plain.reserve(edited.size());
  for (size_t i = 0; i < edited.size(); ++i) {
    if (edited[i] == L'\r' && i + 1 < edited.size() && edited[i + 1] == L'\n') continue;
    plain.push_back(edited[i]);
  }
  return ToUtf8(plain);
}

// The result line shows in an edit control, which breaks lines only at CR LF.
std::wstring EditText(const std::string& text) {
  std::wstring out;
  for (const wchar_t c : ToWide(text)) {
    if (c == L'\n') out.push_back(L'\r');
    out.push_back(c);
  }
  return out;
}

}  // namespace

bool IsBugReportDialogOpen() {
  return g_openBugReportDialogs > 0;
}

CBugReportDlg::CBugReportDlg(const GameScreen* screen)
    : TemplateDialog(kBugReportDialogTemplateId), screen_(screen), chooseFolder_(AskForFolder) {}

CBugReportDlg::~CBugReportDlg() {
  // Through the handlers: the window's end is counted.
  DestroyBoundWindow();
}

void CBugReportDlg::InitDialog() {
  ++g_openBugReportDialogs;
  SetWindowTextW(hwnd_, ToWide(kBugReportTitle).c_str());
  SetDlgItemTextW(hwnd_, kReportIntroText, ToWide(BugReportIntro()).c_str());
  SetDlgItemTextW(hwnd_, kReportQuestionText, ToWide(kBugReportQuestion).c_str());
  SetDlgItemTextW(hwnd_, kReportContentsText, ToWide(kBugReportContents).c_str());
  SetDlgItemTextW(hwnd_, kReportSaveButton, ToWide(kBugReportSaveButton).c_str());
  SetFocus(GetDlgItem(hwnd_, kReportDescriptionEdit));
}

void CBugReportDlg::OnWindowGone() {
  // Open for as long as its window exists, however it went.
  --g_openBugReportDialogs;
}

INT_PTR CBugReportDlg::OnDialogMessage(UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kReportSaveButton:
          if (HIWORD(wparam) == BN_CLICKED) SaveReport();
          break;
        case IDOK:
        case IDCANCEL:
          End(IDCANCEL);
          break;
        default:
          break;
      }
      return TRUE;
    default:
      return FALSE;
  }
}

void CBugReportDlg::SaveReport() {
  const std::wstring parent = chooseFolder_ ? chooseFolder_(hwnd_) : std::wstring();
  if (parent.empty()) return;
  const std::string description = PlainText(ControlText(GetDlgItem(hwnd_, kReportDescriptionEdit)));
  const BugReportSaved saved = SaveBugReport(ToUtf8(parent), screen_, description);
  if (!saved.folder.empty()) lastFolder_ = saved.folder;
  SetDlgItemTextW(hwnd_, kReportResultText, EditText(saved.message).c_str());
}

}  // namespace velmora::win32
