#include "ui_win32/base_template_dlg.h"

#include <mmsystem.h>

#include "app/tray_activation.h"
#include "app/window_scaling.h"
#include "game/board_preview.h"
#include "game/recognition_state.h"
#include "settings/settings.h"
#include "settings/sound_path.h"
#include "ui_win32/about_dlg.h"
#include "ui_win32/bug_report_dlg.h"
#include "ui_win32/keyed_drawing.h"
#include "ui_win32/program_options_dlg.h"
#include "ui_win32/shell_open.h"
#include "ui_win32/win32_menus.h"
#include "util/wide_text.h"
#include "view/build_settings.h"
#include "view/hint_display_render.h"
#include "view/menu_commands.h"
#include "view/skin_layout.h"
#include "view/window_placement.h"

namespace velmora::win32 {

namespace {

RECT ToRECT(const Rect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

WindowId ToId(HWND hwnd) {
  return static_cast<WindowId>(reinterpret_cast<uintptr_t>(hwnd));
}

// Copies `picture` to `dc` at its own size with pure white transparent.
void DrawKeyed(HDC dc, const GdiBitmap& picture, Point at) {
  if (picture.empty()) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HGDIOBJ previous = SelectObject(memory, picture.handle());
  const Size size = picture.size();
  TransparentBlt(dc, at.x, at.y, size.width, size.height, memory, 0, 0, size.width, size.height,
                 RGB(255, 255, 255));
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(Desktop& desktop)
    : desktop_(desktop),
      engine_(),
      screen_(desktop),
      skinBitmap_(GdiBitmap::FromPicture(kHintSkinPictureId)),
      gemBitmap_(GdiBitmap::FromPicture(kHintGemPictureId)) {
  playCycle_ =
      std::make_unique<PlayCycle>(desktop_, screen_, engine_, timers_, *this, clock_, random_);
  playCycle_->SetActivityLog(activityLog_.get());
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
  Shutdown();
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (textFont_ != nullptr) DeleteObject(textFont_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

bool CBaseTemplateDlg::Create(HINSTANCE instance) {
  instance_ = instance;
  return CreateBound(instance, kMainDialogTemplateId, nullptr) != nullptr;
}

void CBaseTemplateDlg::Show() {
  if (hwnd_ == nullptr) return;
  ShowWindow(hwnd_, SW_SHOW);
  if (g_settings.AlwaysOnTop) SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
}

int CBaseTemplateDlg::RunMessageLoop() {
  MSG message;
  while (!ended_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (hwnd_ != nullptr && IsDialogMessageW(hwnd_, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return endCode_;
}

void CBaseTemplateDlg::End(int code) {
  if (ended_) return;
  endCode_ = code;
  Shutdown();
  ended_ = true;
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void CBaseTemplateDlg::Shutdown() {
  timers_.KillAll();
  if (trayIconShown_) {
    Shell_NotifyIconW(NIM_DELETE, &trayIconData_);
    trayIconShown_ = false;
  }
  // A search under way reports into state that goes with the window.
  engine_.WaitForWorker();
}

void CBaseTemplateDlg::OnWindowGone() {
  display_ = nullptr;
  timers_.SetWindow(nullptr);
}

void CBaseTemplateDlg::InitDialog() {
  timers_.SetWindow(hwnd_);
  // The skinned base: expanded, the buttons with their pictures.
  expanded_ = true;
  autoPlayButton_.Attach(GetDlgItem(hwnd_, kAutoPlayId), false);
  playHintButton_.Attach(GetDlgItem(hwnd_, kPlayHintId), false);
  showHintButton_.Attach(GetDlgItem(hwnd_, kShowHintId), true);
  collapseButton_.Attach(GetDlgItem(hwnd_, kCollapseId), false);
  autoPlayButton_.SetBitmaps(kAutoPlayLooks);
  playHintButton_.SetBitmaps(kPlayHintLooks);
  showHintButton_.SetBitmaps(kShowHintLooks);
  collapseButton_.SetBitmaps(CollapseButtonLooks(true));
  SendMessageW(hwnd_, DM_SETDEFID, kShowHintId, 0);
  SetWindowTextW(hwnd_, ToWide(build::kProgramTitle).c_str());

  bigIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kApplicationIconId),
                                           IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                           GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  smallIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(kApplicationIconId),
                                             IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));

  display_ = GetDlgItem(hwnd_, kDisplayControlId);
  menu_ = BuildMenuBar(MainMenuLayout());
  if (menu_ != nullptr) SetMenu(hwnd_, menu_);

  g_blankState = std::string(kRegionCount, '.');
  random_ = SeededRandom();
  LoadSettings();
  ApplyAlwaysOnTop(/*bring_to_front=*/true);
  PlayStartSound();

  trayIconData_.cbSize = sizeof(trayIconData_);
  trayIconData_.hWnd = hwnd_;
  trayIconData_.uID = kTrayIconId;
  trayIconData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  trayIconData_.uCallbackMessage = kTrayMessage;
  trayIconData_.hIcon = smallIcon_ != nullptr ? smallIcon_ : bigIcon_;
  const std::wstring tip = ToWide(kTrayTip);
  tip.copy(trayIconData_.szTip, sizeof(trayIconData_.szTip) / sizeof(wchar_t) - 1);

  SetClientSize(kSkinWidth, kSkinHeight);
  PlaceControls();
  ApplyHighResolutionScaling();
  MoveToOpeningPlace();
  // Shows the counters and starts the monitoring and the one-minute timer.
  playCycle_->Start();
}

void CBaseTemplateDlg::PlayStartSound() {
  if (!g_settings.PlaySoundOnStart || g_settings.SoundFile.empty()) return;
  const std::wstring path = ToWide(FindSoundFile(g_settings.SoundFile));
  // Asynchronous; a file that cannot be played is passed over in silence
  // instead of the system's default sound.
  PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

void CBaseTemplateDlg::ApplyAlwaysOnTop(bool bring_to_front) {
  if (g_settings.AlwaysOnTop && bring_to_front) SetForegroundWindow(hwnd_);
  SetWindowPos(hwnd_, g_settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CBaseTemplateDlg::SetClientSize(int width, int height) {
  RECT outer{0, 0, width, height};
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  AdjustWindowRectEx(&outer, style, GetMenu(hwnd_) != nullptr, ex_style);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps takes more rows than AdjustWindowRectEx counts:
  // correct by what the client area came out as.
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int missing = height - (client.bottom - client.top);
  if (missing != 0) {
    RECT now{};
    GetWindowRect(hwnd_, &now);
    SetWindowPos(hwnd_, nullptr, 0, 0, now.right - now.left, now.bottom - now.top + missing,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RecomputeStatusRects();
}

void CBaseTemplateDlg::RecomputeStatusRects() {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (client.bottom - client.top <= 0) return;
  statusRects_ = StatusRectsFor(Size{client.right - client.left, client.bottom - client.top});
}

void CBaseTemplateDlg::PlaceControls() {
  const struct {
    CBitmapBtn* button;
    SkinButton which;
  } places[] = {{&showHintButton_, SkinButton::kShowHint},
                {&playHintButton_, SkinButton::kPlayHint},
                {&autoPlayButton_, SkinButton::kAutoPlay},
                {&collapseButton_, SkinButton::kCollapse}};
  for (const auto& place : places) {
    CBitmapBtn* button = place.button;
    const Rect r = ExpandedButtonRect(place.which);
    SetWindowPos(button->hwnd(), nullptr, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(button->hwnd(), nullptr, TRUE);
  }
  if (display_ != nullptr) {
    SetWindowPos(display_, nullptr, kDisplayOrigin.x, kDisplayOrigin.y, kDisplaySize.width,
                 kDisplaySize.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CBaseTemplateDlg::ApplyHighResolutionScaling() {
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return;
  const int dpi_sum = GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  Size outer;
  const Size skin = skinBitmap_.empty() ? Size{kSkinWidth, kSkinHeight} : skinBitmap_.size();
  if (!ScaledWindowSize(dpi_sum, skin, &outer)) return;
  if (display_ != nullptr) {
    SetWindowPos(display_, nullptr, kDisplayOrigin.x, kDisplayOrigin.y, kDisplaySize.width,
                 kDisplaySize.height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(display_, nullptr, TRUE);
  }
  // The process is DPI-aware, so the window is laid out in real pixels and
  // the outer size applies as it stands.
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.width, outer.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RecomputeStatusRects();
}

void CBaseTemplateDlg::MoveToOpeningPlace() {
  HMONITOR monitor = MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  const Point at =
      OpeningPlace(Rect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom},
                   Size{outer.right - outer.left, outer.bottom - outer.top});
  SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CBaseTemplateDlg::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam));
      return TRUE;
    case WM_TIMER:
      OnTimer(static_cast<int>(wparam));
      return TRUE;
    case WM_PAINT:
      OnPaint();
      return TRUE;
    case WM_ERASEBKGND:
      // The paint covers the whole client area; erasing first would flash.
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 1);
      return TRUE;
    case WM_SIZE:
      if (HIWORD(lparam) > 0) RecomputeStatusRects();
      return FALSE;
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits of the command are the system's own.
      // A minimise request is a fresh one unless the window already is an
      // icon; Windows always has a notification area.
      if ((wparam & 0xFFF0) == SC_MINIMIZE &&
          StartsHidingIntoTray(/*minimised_now=*/true, IsIconic(hwnd_) != FALSE,
                               g_settings.MinimizeToTray, /*tray_available=*/true)) {
        timers_.SetTimer(kTrayHideTimer, kTrayHidePeriodMs);
      }
      return FALSE;
    case WM_QUERYDRAGICON:
      SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, reinterpret_cast<LONG_PTR>(bigIcon_));
      return TRUE;
    case WM_CLOSE:
      End(IDCANCEL);
      return TRUE;
    case WM_ENDSESSION:
      // The session ends: after this message the process may be ended at
      // any moment, so the window goes now, the engine's worker waited for.
      if (wparam != FALSE) End(IDCANCEL);
      return TRUE;
    default:
      break;
  }
  if (message == kTrayMessage) {
    OnTrayNotify(wparam, lparam);
    SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, 0);
    return TRUE;
  }
  return FALSE;
}

void CBaseTemplateDlg::OnCommand(int id) {
  switch (id) {
    case kAutoPlayId:
      playCycle_->ToggleAutoPlay();
      break;
    case kShowHintId:
    case IDOK:
      // Enter presses the default button, if it may be pressed now.
      if (IsWindowEnabled(showHintButton_.hwnd())) playCycle_->ShowHint();
      break;
    case kPlayHintId:
      playCycle_->PlayHint();
      break;
    case kCollapseId:
      playCycle_->CollapseExpand();
      break;
    case IDCANCEL:
      End(IDCANCEL);
      break;
    default:
      DispatchMenuCommand(id, MenuActions());
      break;
  }
}

MenuCommandActions CBaseTemplateDlg::MenuActions() {
  MenuCommandActions actions;
  actions.screen = &screen_;
  actions.runOptions = [this] {
    CProgramOptionsDlg dialog;
    return dialog.RunModal(instance_, hwnd_) == IDOK;
  };
  actions.runAbout = [this] {
    CAboutDlg about;
    about.RunModal(instance_, hwnd_);
  };
  actions.runBugReport = [this] {
    CBugReportDlg report(&screen_);
    report.RunModal(instance_, hwnd_);
  };
  actions.applyAlwaysOnTop = [this](bool) { ApplyAlwaysOnTop(/*bring_to_front=*/false); };
  actions.openPage = [](const CompanionPage& page) { OpenCompanionPage(page); };
  actions.setBugReportNote = [this](const std::string& text) {
    // Repainted at once: the report's dialog holds the loop while it is open.
    SetStatusText(3, text, /*repaint=*/true);
    if (hwnd_ != nullptr) UpdateWindow(hwnd_);
  };
  actions.restore = [this] { RestoreFromTray(); };
  actions.exit = [this] { End(IDCANCEL); };
  return actions;
}

void CBaseTemplateDlg::OnTimer(int id) {
  DispatchMainWindowTimer(
      id, [this] { HideIntoTray(); }, [this](int other) { playCycle_->OnTimer(other); });
}

void CBaseTemplateDlg::HideIntoTray() {
  timers_.KillTimer(kTrayHideTimer);
  ShowWindow(hwnd_, SW_HIDE);
  if (!trayIconShown_) trayIconShown_ = Shell_NotifyIconW(NIM_ADD, &trayIconData_) != FALSE;
}

void CBaseTemplateDlg::RestoreFromTray() {
  ShowWindow(hwnd_, SW_RESTORE);
  if (trayIconShown_) {
    Shell_NotifyIconW(NIM_DELETE, &trayIconData_);
    trayIconShown_ = false;
  }
}

void CBaseTemplateDlg::RestoreFromTrayToFront() {
  RestoreFromTray();
  SetForegroundWindow(hwnd_);
}

void CBaseTemplateDlg::OnTrayNotify(WPARAM id, LPARAM mouse_message) {
  if (id != kTrayIconId) return;
  TrayClick click = TrayClick::kOther;
  switch (static_cast<UINT>(mouse_message)) {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
      ShowTrayMenu();
      return;
    case WM_LBUTTONDBLCLK:
      click = TrayClick::kDouble;
      break;
    case WM_LBUTTONDOWN:
      click = TrayClick::kSingle;
      break;
    case WM_MBUTTONDOWN:
      click = TrayClick::kMiddle;
      break;
    default:
      break;
  }
  if (ActionForTrayClick(click, TrayKind::kReportsDoubleClick) == TrayAction::kRestoreToFront) {
    RestoreFromTrayToFront();
  }
}

void CBaseTemplateDlg::ShowTrayMenu() {
  POINT at{};
  GetCursorPos(&at);
  // Without the window in front the menu would not close when the user
  // clicks elsewhere.
  SetForegroundWindow(hwnd_);
  HMENU menu = BuildPopupMenu(TrayMenuLayout());
  if (menu == nullptr) return;
  TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0, hwnd_,
                 nullptr);
  PostMessageW(hwnd_, WM_NULL, 0, 0);
  DestroyMenu(menu);
}

void CBaseTemplateDlg::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (IsIconic(hwnd_)) {
    SendMessageW(hwnd_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, bigIcon_);
    EndPaint(hwnd_, &paint);
    return;
  }
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A collapsed window leaves out the DISPLAY panel: the skin is shown from
  // the collapse offset down.
  const int skin_top = expanded_ ? 0 : collapseOffset_;
  skinBitmap_.Draw(dc, 0, 0, 0, skin_top, width, height);
  if (textFont_ == nullptr) {
    textFont_ = CreateFontW(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, L"Arial");
  }
  HGDIOBJ previous_font = textFont_ != nullptr ? SelectObject(dc, textFont_) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  for (int i = 0; i < kStatusTextCount; ++i) {
    if (statusTexts_[i].empty()) continue;
    RECT box = ToRECT(statusRects_[i]);
    DrawTextW(dc, statusTexts_[i].c_str(), static_cast<int>(statusTexts_[i].size()), &box,
              DT_SINGLELINE | DT_NOPREFIX);
  }
  if (previous_font != nullptr) SelectObject(dc, previous_font);
  EndPaint(hwnd_, &paint);
}

void CBaseTemplateDlg::OnDrawItem(const DRAWITEMSTRUCT& item) {
  switch (item.CtlID) {
    case kAutoPlayId:
      autoPlayButton_.DrawItem(item);
      break;
    case kShowHintId:
      showHintButton_.DrawItem(item);
      break;
    case kPlayHintId:
      playHintButton_.DrawItem(item);
      break;
    case kCollapseId:
      collapseButton_.DrawItem(item);
      break;
    case kDisplayControlId:
      PaintDisplay(item);
      break;
    default:
      break;
  }
}

void CBaseTemplateDlg::PaintDisplay(const DRAWITEMSTRUCT& item) {
  const int width = item.rcItem.right - item.rcItem.left;
  const int height = item.rcItem.bottom - item.rcItem.top;
  if (width <= 0 || height <= 0) return;
  // The layers are put together off screen and reach it in one copy, so the
  // blinking gem never flickers.
  HDC memory = CreateCompatibleDC(item.hDC);
  HBITMAP buffer = CreateCompatibleBitmap(item.hDC, width, height);
  if (memory == nullptr || buffer == nullptr) {
    if (buffer != nullptr) DeleteObject(buffer);
    if (memory != nullptr) DeleteDC(memory);
    return;
  }
  HGDIOBJ previous = SelectObject(memory, buffer);
  RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  const HintPaintPlan plan = PlanHintPaint(displayModel_, g_settings.AlwaysHint);
  for (const HintDrawStep& step : HintDrawSteps(plan)) {
    switch (step.kind) {
      case HintDrawStep::Kind::kSkin:
        skinBitmap_.Draw(memory, step.at.x, step.at.y, step.source.x, step.source.y, width, height);
        break;
      case HintDrawStep::Kind::kButtonPicture:
        if (step.picture >= 0 && step.picture < kRegionCount) {
          const GdiBitmap picture(g_buttonPictures[step.picture]);
          DrawKeyed(memory, picture, step.at);
        }
        break;
      case HintDrawStep::Kind::kBoardPreview:
        DrawKeyedPicture(memory, ScaleKeyedPicture(BoardPreview(), step.size), step.at);
        break;
      case HintDrawStep::Kind::kGem:
        DrawKeyed(memory, gemBitmap_, step.at);
        break;
    }
  }
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, memory, 0, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteObject(buffer);
  DeleteDC(memory);
}

// --- PlayView ----------------------------------------------------------------

bool CBaseTemplateDlg::SetStatusText(int index, const std::string& text, bool repaint) {
  if (index < 0 || index >= kStatusTextCount) return false;
  statusTexts_[index] = ToWide(text);
  if (repaint && hwnd_ != nullptr) {
    const RECT box = ToRECT(statusRects_[index]);
    InvalidateRect(hwnd_, &box, TRUE);
  }
  return true;
}

void CBaseTemplateDlg::SetStatusText(int index, const std::string& text) {
  SetStatusText(index, text, true);
}

void CBaseTemplateDlg::ShowAutoPlayState(bool running) {
  const SkinButtonStates states = ButtonStatesFor(running, expanded_);
  autoPlayButton_.SetBitmaps(states.auto_play_looks);
  EnableWindow(showHintButton_.hwnd(), states.show_hint_enabled);
  EnableWindow(playHintButton_.hwnd(), states.play_hint_enabled);
  UpdateWindow(hwnd_);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void CBaseTemplateDlg::ShowExpandedState(bool expanded) {
  collapseButton_.SetBitmaps(CollapseButtonLooks(expanded));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void CBaseTemplateDlg::ApplyCollapsedLayout(bool collapsed, int offset) {
  const int dy = collapsed ? -offset : offset;
  if (display_ != nullptr) ShowWindow(display_, collapsed ? SW_HIDE : SW_SHOW);
  for (CBitmapBtn* button :
       {&autoPlayButton_, &showHintButton_, &playHintButton_, &collapseButton_}) {
    RECT r{};
    GetWindowRect(button->hwnd(), &r);
    POINT at{r.left, r.top};
    ScreenToClient(hwnd_, &at);
    SetWindowPos(button->hwnd(), nullptr, at.x, at.y + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  expanded_ = !collapsed;
  collapseOffset_ = offset;
  RECT outer{};
  GetWindowRect(hwnd_, &outer);
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + dy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RecomputeStatusRects();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void CBaseTemplateDlg::SetShowHintEnabled(bool enabled) {
  EnableWindow(showHintButton_.hwnd(), enabled);
}

void CBaseTemplateDlg::SetDisplayState(const std::string& state) {
  displayModel_.state = state;
  if (display_ != nullptr) InvalidateRect(display_, nullptr, TRUE);
}

void CBaseTemplateDlg::SetDisplayMoves(const std::vector<int32_t>& moves) {
  SetHintMoves(displayModel_, moves);
  if (display_ != nullptr) InvalidateRect(display_, nullptr, TRUE);
}

bool CBaseTemplateDlg::IsBugReportOpen() {
  return IsBugReportDialogOpen();
}

bool CBaseTemplateDlg::IsAutoPlayButtonAt(Point screen) {
  // The process is DPI-aware: desktop coordinates are the screen's pixels.
  return WindowFromPoint(POINT{screen.x, screen.y}) == autoPlayButton_.hwnd();
}

WindowId CBaseTemplateDlg::OwnWindow() {
  if (hwnd_ == nullptr || !IsWindowVisible(hwnd_) || IsIconic(hwnd_)) return kNoWindow;
  return ToId(hwnd_);
}

void CBaseTemplateDlg::MoveWindowTo(Point top_left) {
  if (hwnd_ == nullptr) return;
  // SetWindowPos places the same outer rectangle GetWindowRect reports.
  SetWindowPos(hwnd_, nullptr, top_left.x, top_left.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmora::win32
