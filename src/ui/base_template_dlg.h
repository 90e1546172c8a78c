// The assistant's main window: the skinned dialog with the hint display, the
// four buttons and the status texts, bound to the play cycle through its
// view and timer interfaces, with minimise to the notification area.
//
// Ownership: keeps the desktop by reference (it must outlive the window);
// owns the engine, the screen reader and the hint display, built in that
// order and destroyed in the reverse order.
// Thread-safety: user-interface thread only.
// Failure behaviour: a missing game, settings file, sound or notification
// area never stops the window; the status text tells what is going on.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QSystemTrayIcon>
#include <memory>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/play_cycle.h"
#include "app/play_view.h"
#include "app/tray_activation.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "platform/desktop.h"
#include "ui/main_menu.h"
#include "ui/qt_timer_host.h"
#include "ui/skin_dialog.h"
#include "ui/zemko_display.h"
#include "util/random_source.h"
#include "view/build_settings.h"
#include "view/skin_layout.h"
#include "view/tray_hiding.h"
#include "view/window_texts.h"

class QMenu;
class QMenuBar;

namespace velmora {

class CBaseTemplateDlg : public CSkinDialog, public PlayView {
  Q_OBJECT

 public:
  explicit CBaseTemplateDlg(Desktop& desktop, QWidget* parent = nullptr);
  ~CBaseTemplateDlg() override;

  // The window's initialisation: settings, layout, scaling, icons, the
  // start-up sound and the first timers. Call once, before showing it.
  void InitDialog();

  // --- PlayView -------------------------------------------------------------
  using CSkinDialog::SetStatusText;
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

  // Places the window in the topmost band or out of it by the AlwaysOnTop
  // setting (after the options dialog has changed it, too), in front when
  // topmost.
  void ApplyAlwaysOnTop();
  // The same band change after the options dialog: the window is neither
  // moved nor brought to the front.
  void ApplyAlwaysOnTopQuietly(bool on_top);

  // The bug-report dialog sets this while it is open; monitoring pauses.
  void SetBugReportOpen(bool open) { bugReportOpen_ = open; }

  Engine& engine() { return engine_; }
  GameScreen& screen() { return screen_; }
  ZemkoDisplay& display() { return display_; }
  PlayCycle& play_cycle() { return *playCycle_; }
  QtTimerHost& timers() { return timers_; }
  QSystemTrayIcon* tray_icon() const { return trayIcon_; }
  // What the tray reports of a click; found when the tray icon is prepared.
  TrayKind tray_kind() const { return trayKind_; }
  void SetTrayKind(TrayKind kind) { trayKind_ = kind; }
  const QIcon& browse_icon() const { return browseIcon_; }
  const QIcon& play_icon() const { return playIcon_; }

 public slots:
  // The menu's "Program options" and the tray menu's "Options".
  void OnProgramOptions();
  // The tray menu's "Restore": back from the tray without taking the focus.
  void RestoreFromTray();
  // A double click on the tray icon, or the one activation of a tray that
  // never reports double clicks: back from the tray, in front.
  void RestoreFromTrayToFront();
  // The tray menu's "Exit": ends the program.
  void ExitProgram();

 protected:
  void changeEvent(QEvent* event) override;
  void done(int result) override;

 private:
  void OnTimer(int id);
  void HideIntoTray();
  void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
  void PrepareTrayIcon();
  void BuildMenus();
  void PlaceControls(const SkinLayout& layout);
  CBitmapBtn& Button(SkinButton button);
  void ApplyHighResolutionScaling();
  void SetClientSize(int width, int height);

  Desktop& desktop_;
  Engine engine_;
  GameScreen screen_;
  ZemkoDisplay display_;
  QIcon icon_;
  QIcon browseIcon_;
  QIcon playIcon_;
  // The random draws of the clicks; seeded from the time at initialisation.
  SeededRandom random_{0};
  SystemWallClock clock_;
  QtTimerHost timers_;
  // Declared before the cycle, which writes to it until its end.
  std::unique_ptr<ActivityLog> activityLog_ = ActivityLog::FromEnvironment();
  std::unique_ptr<PlayCycle> playCycle_;
  QPointer<QSystemTrayIcon> trayIcon_;
  QPointer<QMenu> trayMenu_;
  QPointer<QMenuBar> menuBar_;
  MenuCommandHooks menuHooks_;
  TrayKind trayKind_ = TrayKind::kReportsDoubleClick;
  bool bugReportOpen_ = false;
};

}  // namespace velmora
