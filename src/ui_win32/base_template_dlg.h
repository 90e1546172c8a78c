// The assistant's main window on Windows: the skinned dialog (template 102)
// with the hint display, the four picture buttons and the six status texts
// painted with GDI, bound to the play cycle through its view and timer
// interfaces, with the notification-area icon and minimise to it.
//
// Ownership: keeps the desktop by reference (it must outlive the window);
// owns the engine, the screen reader and the hint display's model, built in
// that order and destroyed in the reverse order; owns its GDI objects and
// the tray icon.
// Thread-safety: user-interface thread only.
// Failure behaviour: a missing game, settings file, sound, picture or
// notification area never stops the window; the status text tells what is
// going on.
#pragma once

// clang-format off
// windows.h first: the shell's header builds on its types.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/play_cycle.h"
#include "app/play_view.h"
#include "app/timer_host.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "platform/desktop.h"
#include "ui_win32/bitmap_btn.h"
#include "ui_win32/bound_dialog.h"
#include "ui_win32/gdi_bitmap.h"
#include "ui_win32/win32_timer_host.h"
#include "util/random_source.h"
#include "view/hint_display_model.h"
#include "view/menu_commands.h"
#include "view/resource_ids.h"
#include "view/skin_layout.h"
#include "view/status_rects.h"
#include "view/tray_hiding.h"
#include "view/window_texts.h"

namespace velmora::win32 {

inline constexpr int kMainDialogTemplateId = 102;
inline constexpr int kDisplayControlId = 1009;
// The notification-area icon's callback message and id.
inline constexpr UINT kTrayMessage = WM_USER + 25;
inline constexpr UINT kTrayIconId = 1;

class CBaseTemplateDlg : public BoundDialog, public PlayView {
 public:
  explicit CBaseTemplateDlg(Desktop& desktop);
  ~CBaseTemplateDlg() override;
  CBaseTemplateDlg(const CBaseTemplateDlg&) = delete;
  CBaseTemplateDlg& operator=(const CBaseTemplateDlg&) = delete;

  // Creates the window from its template (hidden) and initialises it:
  // settings, layout, scaling, icons, the start-up sound and the first
  // timers. False when the window could not be made.
  bool Create(HINSTANCE instance);
  // Shows the window, in front when it is to stay on top.
  void Show();
  // Dispatches messages until the window has ended; returns its end code.
  int RunMessageLoop();
  // Ends the window as its close box does: timers off, tray icon removed,
  // the engine's worker waited for, the window destroyed.
  void End(int code);
  bool ended() const { return ended_; }

  // --- PlayView -------------------------------------------------------------
  void SetStatusText(int index, const std::string& text) override;
  void ShowAutoPlayState(bool running) override;
  void ShowExpandedState(bool expanded) override;
  void ApplyCollapsedLayout(bool collapsed, int offset) override;
  void SetShowHintEnabled(bool enabled) override;
  void SetDisplayState(const std::string& state) override;
  void SetDisplayMoves(const std::vector<int32_t>& moves) override;
  bool IsBugReportOpen() override;
  bool IsAutoPlayButtonAt(Point screen) override;
  WindowId OwnWindow() override;
  void MoveWindowTo(Point top_left) override;

  // Index outside 0..5: false, nothing changes.
  bool SetStatusText(int index, const std::string& text, bool repaint);
  const std::wstring& StatusText(int index) const { return statusTexts_[index]; }
  Rect StatusRect(int index) const { return statusRects_[index]; }

  // The tray menu's "Restore": back from the tray without taking the focus.
  void RestoreFromTray();
  // A double click on the tray icon: back from the tray, in front.
  void RestoreFromTrayToFront();
  // Hides the window into the notification area (timer 103).
  void HideIntoTray();
  bool tray_icon_shown() const { return trayIconShown_; }

  CBitmapBtn& autoPlayButton() { return autoPlayButton_; }
  CBitmapBtn& playHintButton() { return playHintButton_; }
  CBitmapBtn& showHintButton() { return showHintButton_; }
  CBitmapBtn& collapseButton() { return collapseButton_; }
  HWND display() const { return display_; }
  const HintDisplayModel& display_model() const { return displayModel_; }
  bool expanded() const { return expanded_; }
  PlayCycle& play_cycle() { return *playCycle_; }
  Win32TimerHost& timers() { return timers_; }
  Engine& engine() { return engine_; }
  GameScreen& screen() { return screen_; }

 private:
  void InitDialog() override;
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnWindowGone() override;
  void OnCommand(int id);
  // What the menu commands do in this window.
  MenuCommandActions MenuActions();
  void OnTimer(int id);
  void OnTrayNotify(WPARAM id, LPARAM mouse_message);
  void ShowTrayMenu();
  void OnPaint();
  void PaintDisplay(const DRAWITEMSTRUCT& item);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void PlaceControls();
  void SetClientSize(int width, int height);
  void RecomputeStatusRects();
  void ApplyHighResolutionScaling();
  // Centres the window, at its final size, in the work area of its screen.
  void MoveToOpeningPlace();
  void ApplyAlwaysOnTop(bool bring_to_front);
  void PlayStartSound();
  void Shutdown();

  Desktop& desktop_;
  Engine engine_;
  GameScreen screen_;
  HintDisplayModel displayModel_;

  HWND display_ = nullptr;
  HINSTANCE instance_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  HFONT textFont_ = nullptr;
  HMENU menu_ = nullptr;
  CBitmapBtn autoPlayButton_;
  CBitmapBtn playHintButton_;
  CBitmapBtn showHintButton_;
  CBitmapBtn collapseButton_;
  GdiBitmap skinBitmap_;
  GdiBitmap gemBitmap_;
  std::array<std::wstring, kStatusTextCount> statusTexts_;
  std::array<Rect, kStatusTextCount> statusRects_{};
  bool expanded_ = true;
  int collapseOffset_ = 0;

  SeededRandom random_{0};
  SystemWallClock clock_;
  Win32TimerHost timers_;
  // Declared before the cycle, which writes to it until its end.
  std::unique_ptr<ActivityLog> activityLog_ = ActivityLog::FromEnvironment();
  std::unique_ptr<PlayCycle> playCycle_;

  NOTIFYICONDATAW trayIconData_{};
  bool trayIconShown_ = false;
  bool ended_ = false;
  int endCode_ = 0;
};

}  // namespace velmora::win32
