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
#include "settings/sound_path.h"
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
      if (reinterpret_cast<HWND>(lparam) == GetDlgItem(hwnd_, kOptSpeedSlider)) SetSpeedLabel();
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

  form_ = OptionsForm::From(g_settings);
  Select(kOptPlayTimeList, form_.play_time);
  Select(kOptReplayList, form_.replay);
  replayTyped_ = false;
  // The settings in use take the repaired speed as well.
  g_settings.PlaySpeed = form_.speed;
  SetSpeedPosition(form_.speed);
  SetSpeedLabel();

  WriteControls();
  OnSoundOnStartClicked();
  OnPlayAgainClicked();
}

void CProgramOptionsDlg::OnCommand(int id, int notification) {
  switch (id) {
    case kOptSoundOnStart:
      if (notification == BN_CLICKED) OnSoundOnStartClicked();
      break;
    case kOptAlwaysPlayAgain:
      if (notification == BN_CLICKED) OnPlayAgainClicked();
      break;
    case kOptPlayTimeList:
      if (notification == CBN_SELCHANGE) OnPlayTimeSelected();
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
      if (notification == BN_CLICKED) OnDefault();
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

void CProgramOptionsDlg::ReadControls() {
  const auto ticked = [this](int id) { return IsDlgButtonChecked(hwnd_, id) == BST_CHECKED; };
  form_.always_on_top = ticked(kOptAlwaysOnTop);
  form_.always_hint = ticked(kOptAlwaysHint);
  form_.minimize_to_tray = ticked(kOptMinimizeToTray);
  form_.always_play_again = ticked(kOptAlwaysPlayAgain);
  form_.sound_on_start = ticked(kOptSoundOnStart);
  form_.sound_file = ToUtf8(ControlText(GetDlgItem(hwnd_, kOptSoundFileEdit)));
}

void CProgramOptionsDlg::WriteControls() {
  const auto tick = [this](int id, bool on) {
    CheckDlgButton(hwnd_, id, on ? BST_CHECKED : BST_UNCHECKED);
  };
  tick(kOptAlwaysOnTop, form_.always_on_top);
  tick(kOptAlwaysHint, form_.always_hint);
  tick(kOptMinimizeToTray, form_.minimize_to_tray);
  tick(kOptAlwaysPlayAgain, form_.always_play_again);
  tick(kOptSoundOnStart, form_.sound_on_start);
  SetDlgItemTextW(hwnd_, kOptSoundFileEdit, ToWide(form_.sound_file).c_str());
}

int CProgramOptionsDlg::SpeedPosition() const {
  return static_cast<int>(SendDlgItemMessageW(hwnd_, kOptSpeedSlider, TBM_GETPOS, 0, 0));
}

void CProgramOptionsDlg::SetSpeedPosition(int speed) {
  SendDlgItemMessageW(hwnd_, kOptSpeedSlider, TBM_SETPOS, TRUE, speed);
}

void CProgramOptionsDlg::SetSpeedLabel() {
  SetDlgItemTextW(hwnd_, kOptSpeedGroup, ToWide(SpeedLabelText(SpeedPosition())).c_str());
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

void CProgramOptionsDlg::OnSoundOnStartClicked() {
  ReadControls();
  const BOOL on = form_.SoundControlsEnabled() ? TRUE : FALSE;
  for (const int id : {kOptSoundFileEdit, kOptPlayButton, kOptBrowseButton}) {
    EnableWindow(GetDlgItem(hwnd_, id), on);
  }
}

void CProgramOptionsDlg::OnPlayAgainClicked() {
  // The form decides from the box's state before this click.
  const bool before = form_.always_play_again;
  ReadControls();
  const bool now = form_.always_play_again;
  form_.always_play_again = before;
  form_.play_time = Selection(kOptPlayTimeList);
  form_.SetAlwaysPlayAgain(now);
  EnableWindow(GetDlgItem(hwnd_, kOptPlayTimeList), form_.PlayTimeEnabled() ? TRUE : FALSE);
  if (form_.play_time != Selection(kOptPlayTimeList)) Select(kOptPlayTimeList, form_.play_time);
}

void CProgramOptionsDlg::OnPlayTimeSelected() {
  ReadControls();
  form_.SelectPlayTime(Selection(kOptPlayTimeList));
  WriteControls();
}

void CProgramOptionsDlg::OnBrowse() {
  const std::wstring chosen = AskForSoundFile(hwnd_);
  if (chosen.empty()) return;
  form_.sound_file = ToUtf8(chosen);
  SetDlgItemTextW(hwnd_, kOptSoundFileEdit, chosen.c_str());
}

void CProgramOptionsDlg::OnPlay() {
  ReadControls();
  if (form_.sound_file.empty()) return;
  // In the background; a file that cannot be played is passed over in
  // silence instead of the system's default sound.
  const std::wstring path = ToWide(FindSoundFile(form_.sound_file));
  PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void CProgramOptionsDlg::OnDefault() {
  form_.Reset();
  Select(kOptPlayTimeList, form_.play_time);
  Select(kOptReplayList, form_.replay);
  replayTyped_ = false;
  SetSpeedPosition(form_.speed);
  SetSpeedLabel();
  WriteControls();
  OnSoundOnStartClicked();
  OnPlayAgainClicked();
}

void CProgramOptionsDlg::OnOk() {
  ReadControls();
  form_.play_time = Selection(kOptPlayTimeList);
  form_.replay = replayTyped_ ? -1 : Selection(kOptReplayList);
  form_.speed = SpeedPosition();
  std::string failure;
  if (!form_.Save(&failure)) {
    // Closing now would let the user believe the new options were kept; the
    // dialog stays so they can free the folder or the disk and press OK
    // again, or cancel.
    MessageBoxW(hwnd_, ToWide(failure).c_str(), ToWide(kProgramOptionsCaption).c_str(),
                MB_OK | MB_ICONWARNING);
    return;
  }
  End(IDOK);
}

}  // namespace velmora::win32
