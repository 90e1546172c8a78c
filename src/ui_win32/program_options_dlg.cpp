#include "ui_win32/program_options_dlg.h"

// clang-format off
// windows.h first: the common controls and dialogs build on its types.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
// clang-format on

#include <vector>

#include "settings/settings.h"
#include "ui_win32/control_text.h"
#include "util/wide_text.h"

namespace velmora::win32 {

namespace {

HICON LoadSmallIcon(HINSTANCE instance, int id) {
  return static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

// The track bar's window class.
void RegisterCommonControls() {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
}

// Like the classic open dialog given "*.wav" as its file name: wave files
// are listed, any name may be typed, and a name without an extension gets
// ".wav". Empty when the user cancels.
std::wstring AskForSoundFile(HWND owner) {
  std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
  const std::wstring initial = L"*.wav";
  initial.copy(file.data(), file.size() - 1);
  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrDefExt = L"wav";
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_EXPLORER;
  if (!GetOpenFileNameW(&ofn)) return std::wstring();
  return std::wstring(file.data());
}

}  // namespace

CProgramOptionsDlg::CProgramOptionsDlg() : TemplateDialog(kOptionsDialogTemplateId) {
  // Before the template is made: its speed slider is a common control.
  RegisterCommonControls();
}

CProgramOptionsDlg::~CProgramOptionsDlg() {
  // The window goes before the icons its buttons show.
  DestroyBoundWindow();
  if (playIcon_ != nullptr) DestroyIcon(playIcon_);
  if (browseIcon_ != nullptr) DestroyIcon(browseIcon_);
}

INT_PTR CProgramOptionsDlg::OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_HSCROLL:
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(hwnd_, kOptSpeedSlider)) {
        flow_.OnSpeedMoved();
      }
      return FALSE;
    default:
      return FALSE;
  }
}

void CProgramOptionsDlg::InitDialog() {
  SetWindowTextW(hwnd_, ToWide(kProgramOptionsCaption).c_str());
  HWND slider = GetDlgItem(hwnd_, kOptSpeedSlider);
  SendMessageW(slider, TBM_SETRANGE, FALSE, MAKELPARAM(kFastestPlaySpeed, kSlowestPlaySpeed));
  SendMessageW(slider, TBM_SETTICFREQ, 1, 0);

  playIcon_ = LoadSmallIcon(instance_, kPlayIconId);
  browseIcon_ = LoadSmallIcon(instance_, kOpenFolderIconId);
  SendDlgItemMessageW(hwnd_, kOptBrowseButton, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(browseIcon_));
  SendDlgItemMessageW(hwnd_, kOptPlayButton, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(playIcon_));

  for (const char* item : kPlayTimeItems) {
    SendDlgItemMessageW(hwnd_, kOptPlayTimeList, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
  for (const char* item : kReplayItems) {
    SendDlgItemMessageW(hwnd_, kOptReplayList, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(ToWide(item).c_str()));
  }
  flow_.Open();
}

void CProgramOptionsDlg::OnCommand(int id, int notification) {
  switch (id) {
    case kOptSoundOnStart:
      if (notification == BN_CLICKED) flow_.OnSoundOnStartClicked();
      break;
    case kOptAlwaysPlayAgain:
      if (notification == BN_CLICKED) flow_.OnPlayAgainClicked();
      break;
    case kOptPlayTimeList:
      if (notification == CBN_SELCHANGE) flow_.OnPlayTimeSelected();
      break;
    case kOptReplayList:
      // A list reports no selection once the user types into its field.
      if (notification == CBN_EDITCHANGE) replayTyped_ = true;
      if (notification == CBN_SELCHANGE) replayTyped_ = false;
      break;
    case kOptBrowseButton:
      if (notification == BN_CLICKED) OnBrowse();
      break;
    case kOptPlayButton:
      if (notification == BN_CLICKED) OnPlay();
      break;
    case kOptDefaultButton:
      if (notification == BN_CLICKED) flow_.OnDefault();
      break;
    case IDOK:
      OnOk();
      break;
    case IDCANCEL:
      End(IDCANCEL);
      break;
    default:
      break;
  }
}

int CProgramOptionsDlg::Selection(int list) const {
  const LRESULT index = SendDlgItemMessageW(hwnd_, list, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<int>(index);
}

void CProgramOptionsDlg::Select(int list, int index) {
  // A stored value out of range shows no selection.
  const LRESULT count = SendDlgItemMessageW(hwnd_, list, CB_GETCOUNT, 0, 0);
  SendDlgItemMessageW(hwnd_, list, CB_SETCURSEL, index >= 0 && index < count ? index : -1, 0);
}

void CProgramOptionsDlg::OnBrowse() {
  const std::wstring chosen = AskForSoundFile(hwnd_);
  if (chosen.empty()) return;
  flow_.OnSoundFileChosen(ToUtf8(chosen));
}

void CProgramOptionsDlg::OnPlay() {
  const std::string sound = flow_.SoundToPlay();
  if (sound.empty()) return;
  // In the background; a file that cannot be played is passed over in
  // silence instead of the system's default sound.
  PlaySoundW(ToWide(sound).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void CProgramOptionsDlg::OnOk() {
  std::string failure;
  if (!flow_.OnOk(&failure)) {
    MessageBoxW(hwnd_, ToWide(failure).c_str(), ToWide(kProgramOptionsCaption).c_str(),
                MB_OK | MB_ICONWARNING);
    return;
  }
  End(IDOK);
}

// --- OptionsControls ---------------------------------------------------------

void CProgramOptionsDlg::ReadTicksAndSoundFile(OptionsForm& form) {
  const auto ticked = [this](int id) { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; };
  form.always_on_top = ticked(kOptAlwaysOnTop);
  form.always_hint = ticked(kOptAlwaysHint);
  form.minimize_to_tray = ticked(kOptMinimizeToTray);
  form.always_play_again = ticked(kOptAlwaysPlayAgain);
  form.sound_on_start = ticked(kOptSoundOnStart);
  form.sound_file = ToUtf8(ControlText(GetDlgItem(hwnd_, kOptSoundFileEdit)));
}

void CProgramOptionsDlg::ShowTicksAndSoundFile(const OptionsForm& form) {
  const auto tick = [this](int id, bool on) {
    CheckDlgButton(hwnd_, id, on ? BST_CHECKED : BST_UNCHECKED);
  };
  tick(kOptAlwaysOnTop, form.always_on_top);
  tick(kOptAlwaysHint, form.always_hint);
  tick(kOptMinimizeToTray, form.minimize_to_tray);
  tick(kOptAlwaysPlayAgain, form.always_play_again);
  tick(kOptSoundOnStart, form.sound_on_start);
  SetDlgItemTextW(hwnd_, kOptSoundFileEdit, ToWide(form.sound_file).c_str());
}

int CProgramOptionsDlg::PlayTimeIndex() const {
  return Selection(kOptPlayTimeList);
}

void CProgramOptionsDlg::SelectPlayTime(int index) {
  Select(kOptPlayTimeList, index);
}

int CProgramOptionsDlg::ReplayIndex() const {
  return replayTyped_ ? -1 : Selection(kOptReplayList);
}

void CProgramOptionsDlg::SelectReplay(int index) {
  Select(kOptReplayList, index);
  replayTyped_ = false;
}

int CProgramOptionsDlg::SpeedPosition() const {
  return static_cast<int>(SendDlgItemMessageW(hwnd_, kOptSpeedSlider, TBM_GETPOS, 0, 0));
}

void CProgramOptionsDlg::SetSpeedPosition(int speed) {
  SendDlgItemMessageW(hwnd_, kOptSpeedSlider, TBM_SETPOS, TRUE, speed);
}

void CProgramOptionsDlg::ShowSpeedLabel(const std::string& text) {
  SetDlgItemTextW(hwnd_, kOptSpeedGroup, ToWide(text).c_str());
}

void CProgramOptionsDlg::EnableSoundControls(bool enabled) {
  for (const int id : {kOptSoundFileEdit, kOptPlayButton, kOptBrowseButton}) {
    EnableWindow(GetDlgItem(hwnd_, id), enabled ? TRUE : FALSE);
  }
}

void CProgramOptionsDlg::EnablePlayTimeList(bool enabled) {
  EnableWindow(GetDlgItem(hwnd_, kOptPlayTimeList), enabled ? TRUE : FALSE);
}

}  // namespace velmora::win32
