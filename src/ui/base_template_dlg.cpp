#include "ui/base_template_dlg.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "app/window_scaling.h"
#include "game/recognition_state.h"
#include "settings/settings.h"
#include "settings/sound_path.h"
#include "ui/bug_report_dialog.h"
#include "ui/program_icon.h"
#include "ui/sound_player.h"
#include "ui/tray_kind.h"

namespace velmora {

CBaseTemplateDlg::CBaseTemplateDlg(Desktop& desktop, QWidget* parent)
    : CSkinDialog(kSkinPictureId, parent),
      desktop_(desktop),
      engine_(),
      screen_(desktop),
      display_(this),
      icon_(ProgramIcon(kApplicationIconId)),
      timers_(this, [this](int id) { OnTimer(id); }) {
  playCycle_ =
      std::make_unique<PlayCycle>(desktop_, screen_, engine_, timers_, *this, clock_, random_);
  playCycle_->SetActivityLog(activityLog_.get());
  // A window of its own with a taskbar entry, a close box and a minimise
  // box, but no maximise box and a fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromLatin1(kMainWindowCaption));
  autoPlayButton().setText(QString::fromLatin1(kAutoPlayText));
  showHintButton().setText(QString::fromLatin1(kShowHintText));
  playHintButton().setText(QString::fromLatin1(kPlayHintText));
  collapseButton().setText(QString::fromLatin1(CollapseButtonText(true)));
  BuildMenus();
  SetClientSize(kSkinWidth, kSkinHeight);
  if (menuBar_) menuBar_->setGeometry(0, 0, width(), contentsMargins().top());

  connect(&autoPlayButton(), &QPushButton::clicked, this, [this] { playCycle_->ToggleAutoPlay(); });
  connect(&showHintButton(), &QPushButton::clicked, this, [this] { playCycle_->ShowHint(); });
  connect(&playHintButton(), &QPushButton::clicked, this, [this] { playCycle_->PlayHint(); });
  connect(&collapseButton(), &QPushButton::clicked, this, [this] { playCycle_->CollapseExpand(); });
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
  timers_.KillAll();
  if (trayIcon_) trayIcon_->hide();
}

void CBaseTemplateDlg::InitDialog() {
  InitSkinDialog();
  setWindowIcon(icon_);
  display_.setGeometry(QRect(ClientToWidget(kDisplayOrigin.x, kDisplayOrigin.y),
                             QSize(kDisplaySize.width, kDisplaySize.height)));
  // For the options dialog's browse and play buttons.
  browseIcon_ = ProgramIcon(kOpenFolderIconId);
  playIcon_ = ProgramIcon(kPlayIconId);
  g_blankState = std::string(kRegionCount, '.');
  random_ = SeededRandom();
  LoadSettings();
  ApplyAlwaysOnTop();
  if (g_settings.PlaySoundOnStart && !g_settings.SoundFile.empty()) {
    PlaySoundInBackground(FindSoundFile(g_settings.SoundFile), this);
  }
  PrepareTrayIcon();
  PlaceControls(SkinLayoutFor(/*expanded=*/true, kCollapseOffset));
  ApplyHighResolutionScaling();
  // Shows the counters and starts the monitoring and the one-minute timer.
  playCycle_->Start();
}

CBitmapBtn& CBaseTemplateDlg::Button(SkinButton button) {
  switch (button) {
    case SkinButton::kShowHint:
      return showHintButton();
    case SkinButton::kPlayHint:
      return playHintButton();
    case SkinButton::kAutoPlay:
      return autoPlayButton();
    case SkinButton::kCollapse:
      break;
  }
  return collapseButton();
}

void CBaseTemplateDlg::PlaceControls(const SkinLayout& layout) {
  for (int i = 0; i < kSkinButtonCount; ++i) {
    const Rect& r = layout.buttons[i];
    CBitmapBtn& button = Button(static_cast<SkinButton>(i));
    button.setGeometry(QRect(ClientToWidget(r.left, r.top), QSize(r.Width(), r.Height())));
    button.update();
  }
}

void CBaseTemplateDlg::SetClientSize(int width, int height) {
  const QMargins m = contentsMargins();
  setFixedSize(width + m.left() + m.right(), height + m.top() + m.bottom());
  RecomputeStatusRects();
}

void CBaseTemplateDlg::ApplyHighResolutionScaling() {
  const QScreen* screen = QWidget::screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  // The toolkit already scales the whole window for the screen, so the
  // logical resolution it reports is the one the window is laid out in.
  const int dpi_sum = static_cast<int>(screen->logicalDotsPerInchX()) +
                      static_cast<int>(screen->logicalDotsPerInchY());
  Size outer;
  if (!ScaledWindowSize(dpi_sum, Size{kSkinWidth, kSkinHeight}, &outer)) return;
  display_.setGeometry(QRect(ClientToWidget(kDisplayOrigin.x, kDisplayOrigin.y),
                             QSize(kDisplaySize.width, kDisplaySize.height)));
  display_.update();
  // The rule's outer size is the skin's client area plus a frame, caption and
  // menu bar that here belong to the window manager and the toolkit. The
  // client area is laid out in pixels and already has the skin's size, so it
  // stays as it is: the skin fills it and the status texts stay on it.
  SetClientSize(kSkinWidth, kSkinHeight);
}

void CBaseTemplateDlg::ApplyAlwaysOnTop() {
  const bool on_top = g_settings.AlwaysOnTop;
  if (on_top != windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
    // Changing the flags of a shown window hides it; show it again.
    const bool was_visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
    if (was_visible) show();
  }
  if (on_top && isVisible()) {
    raise();
    activateWindow();
  }
}

void CBaseTemplateDlg::BuildMenus() {
  menuHooks_.window = this;
  menuHooks_.screen = &screen_;
  menuHooks_.setBugReportNote = [this](const std::string& text) { SetStatusText(3, text, true); };
  menuHooks_.applyAlwaysOnTop = [this](bool on_top) { ApplyAlwaysOnTopQuietly(on_top); };
  menuHooks_.restore = [this] { RestoreFromTray(); };
  menuHooks_.exit = [this] { ExitProgram(); };
  menuBar_ = BuildMainMenu(this, [this](int command) { RunMenuCommand(command, menuHooks_); });
  // The skin's client area starts below the menu bar.
  setContentsMargins(0, menuBar_->sizeHint().height(), 0, 0);
}

void CBaseTemplateDlg::PrepareTrayIcon() {
  if (trayIcon_) return;
  trayIcon_ = new QSystemTrayIcon(icon_, this);
  trayIcon_->setToolTip(QString::fromLatin1(kTrayTip));
  trayMenu_ = BuildTrayMenu(this, [this](int command) { RunMenuCommand(command, menuHooks_); });
  trayIcon_->setContextMenu(trayMenu_);
  trayKind_ = DetectTrayKind();
  connect(trayIcon_, &QSystemTrayIcon::activated, this, &CBaseTemplateDlg::OnTrayActivated);
}

void CBaseTemplateDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
  TrayClick click = TrayClick::kOther;
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      click = TrayClick::kSingle;
      break;
    case QSystemTrayIcon::DoubleClick:
      click = TrayClick::kDouble;
      break;
    case QSystemTrayIcon::MiddleClick:
      click = TrayClick::kMiddle;
      break;
    case QSystemTrayIcon::Context:
      click = TrayClick::kContextMenu;
      break;
    case QSystemTrayIcon::Unknown:
      break;
  }
  if (ActionForTrayClick(click, trayKind_) == TrayAction::kRestoreToFront) {
    RestoreFromTrayToFront();
  }
}

void CBaseTemplateDlg::OnProgramOptions() {
  RunMenuCommand(kCmdTrayOptions, menuHooks_);
}

bool CBaseTemplateDlg::IsBugReportOpen() {
  return bugReportOpen_ || IsBugReportDialogOpen();
}

void CBaseTemplateDlg::ApplyAlwaysOnTopQuietly(bool on_top) {
  if (on_top == windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return;
  const bool was_visible = isVisible();
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  // Changing the flags of a shown window hides it; show it again, in place.
  if (was_visible) show();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void CBaseTemplateDlg::RestoreFromTray() {
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  showNormal();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (trayIcon_) trayIcon_->hide();
}

void CBaseTemplateDlg::RestoreFromTrayToFront() {
  showNormal();
  if (trayIcon_) trayIcon_->hide();
  raise();
  activateWindow();
}

void CBaseTemplateDlg::ExitProgram() {
  // Also from the tray, where the window is hidden and a close request would
  // not end the dialog.
  reject();
}

void CBaseTemplateDlg::done(int result) {
  timers_.KillAll();
  if (trayIcon_) trayIcon_->hide();
  CSkinDialog::done(result);
}

void CBaseTemplateDlg::changeEvent(QEvent* event) {
  CSkinDialog::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  const bool minimised_now = (windowState() & Qt::WindowMinimized) != 0;
  const bool was_minimised = (change->oldState() & Qt::WindowMinimized) != 0;
  if (StartsHidingIntoTray(minimised_now, was_minimised, g_settings.MinimizeToTray,
                           QSystemTrayIcon::isSystemTrayAvailable())) {
    timers_.SetTimer(kTrayHideTimer, kTrayHidePeriodMs);
  }
}

void CBaseTemplateDlg::OnTimer(int id) {
  DispatchMainWindowTimer(
      id, [this] { HideIntoTray(); }, [this](int other) { playCycle_->OnTimer(other); });
}

void CBaseTemplateDlg::HideIntoTray() {
  timers_.KillTimer(kTrayHideTimer);
  hide();
  PrepareTrayIcon();
  trayIcon_->show();
}

void CBaseTemplateDlg::SetStatusText(int index, const std::string& text) {
  CSkinDialog::SetStatusText(index, text, true);
}

void CBaseTemplateDlg::ShowAutoPlayState(bool running) {
  CSkinDialog::ShowAutoPlayState(running);
}

void CBaseTemplateDlg::ShowExpandedState(bool expanded) {
  CSkinDialog::ShowExpandedState(expanded);
}

void CBaseTemplateDlg::ApplyCollapsedLayout(bool collapsed, int offset) {
  const SkinLayout layout = SkinLayoutFor(!collapsed, offset);
  display_.setVisible(layout.display_visible);
  SetExpanded(!collapsed, offset);
  SetClientSize(layout.client.width, layout.client.height);
  // After the new size: the buttons are placed from the client area's top.
  PlaceControls(layout);
  collapseButton().setText(QString::fromLatin1(CollapseButtonText(!collapsed)));
  update();
}

void CBaseTemplateDlg::SetShowHintEnabled(bool enabled) {
  showHintButton().setEnabled(enabled);
}

void CBaseTemplateDlg::SetDisplayState(const std::string& state) {
  display_.SetState(state);
}

void CBaseTemplateDlg::SetDisplayMoves(const std::vector<int32_t>& moves) {
  display_.SetMoves(moves);
}

bool CBaseTemplateDlg::IsAutoPlayButtonAt(Point screen) {
  // Desktop coordinates are the screen's pixels; the toolkit's global
  // coordinates are those divided by its scale factor.
  const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
  const QPoint global(qRound(screen.x / ratio), qRound(screen.y / ratio));
  return QApplication::widgetAt(global) == &autoPlayButton();
}

WindowId CBaseTemplateDlg::OwnWindow() {
  // Asked only of a shown window: winId() would make a hidden one native.
  if (!isVisible() || isMinimized()) return kNoWindow;
  return static_cast<WindowId>(winId());
}

void CBaseTemplateDlg::MoveWindowTo(Point top_left) {
  // The place is given in the desktop's rectangles (frame included, screen
  // pixels), which the toolkit's own geometry need not match: move by the
  // difference from where the desktop sees the window now.
  const WindowId own = OwnWindow();
  Rect now;
  if (own == kNoWindow || !desktop_.GetWindowRect(own, &now)) return;
  const qreal ratio = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
  const QPoint by(qRound((top_left.x - now.left) / ratio), qRound((top_left.y - now.top) / ratio));
  move(pos() + by);
}

}  // namespace velmora
