#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <string>

#include "game/board_preview.h"
#include "imaging/bitmap_ops.h"
#include "settings/settings.h"
#include "ui/base_template_dlg.h"
#include "ui_fixture.h"
#include "view/hint_display_model.h"

namespace velmora {
namespace {

using testing::MismatchesWithPicture;
using testing::PixelAt;
using testing::Render;

class MainWindowTest : public testing::MainWindowFixture {
 protected:
  QRect ButtonRect(CBitmapBtn& button) const { return InClient(button); }
  // A child's place in the window's client coordinates (below the menu bar).
  QRect InClient(const QWidget& child) const {
    return child.geometry().translated(-window_->ClientArea().topLeft());
  }
};

TEST_F(MainWindowTest, CaptionSizeAndPlaces) {
  EXPECT_EQ(window_->windowTitle(), QString("Velmora 1.9 - Ruvo version"));
  EXPECT_EQ(window_->ClientArea().size(), QSize(227, 328));
  EXPECT_EQ(InClient(window_->display()), QRect(8, 11, 220, 180));
  struct Case {
    CBitmapBtn* button;
    QRect place;
  };
  const Case cases[] = {
      {&window_->showHintButton(), QRect(8, 238, 94, 29)},
      {&window_->playHintButton(), QRect(8, 266, 94, 29)},
      {&window_->autoPlayButton(), QRect(126, 238, 94, 29)},
      {&window_->collapseButton(), QRect(126, 266, 94, 29)},
  };
  for (const Case& c : cases) EXPECT_EQ(InClient(*c.button), c.place);
  EXPECT_TRUE(window_->showHintButton().isDefault());
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint) << "AlwaysOnTop by default";
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(MainWindowTest, StartShowsCountersAndArmsTheFirstTimers) {
  EXPECT_EQ(window_->StatusText(2), QString("Games: 0"));
  EXPECT_EQ(window_->StatusText(4), QString("Wins: 0"));
  EXPECT_TRUE(window_->StatusText(0).isEmpty());
  EXPECT_EQ(window_->timers().PeriodMs(kMonitorTimer), 500);
  EXPECT_EQ(window_->timers().PeriodMs(kShowPlayTimeTimer), 60000);
  EXPECT_FALSE(window_->timers().IsArmed(kStepTimer));
}

TEST_F(MainWindowTest, NoBrowserMeansGameNotFound) {
  window_->play_cycle().OnTimer(kMonitorTimer);
  EXPECT_EQ(window_->StatusText(0), QString("Game Not Found"));
  EXPECT_EQ(window_->timers().PeriodMs(kMonitorTimer), 500) << "monitoring goes on";
}

TEST_F(MainWindowTest, PaintsSkinButtonsAndCounters) {
  const Image skin = LoadResourceBitmap(156);
  const QImage image = Render(*window_);
  ASSERT_EQ(image.size(), QSize(227, 328));
  struct Case {
    QPoint at;
    int picture;
  };
  const Case buttons[] = {{{8, 238}, 148},  // the default button starts hovered
                          {{8, 266}, 144},
                          {{126, 238}, 150},
                          {{126, 266}, 138}};
  for (const Case& c : buttons) {
    EXPECT_EQ(MismatchesWithPicture(image, LoadResourceBitmap(c.picture), c.at, false), 0)
        << c.picture;
  }
  // Everything else is the skin, but for the counters' texts.
  const QRect counters[] = {QRect(9, 190, 102, 13), QRect(9, 208, 102, 15)};
  int text_pixels[2] = {0, 0};
  int stray = 0;
  for (int y = 0; y < 328; ++y) {
    for (int x = 0; x < 227; ++x) {
      const QPoint p(x, y);
      bool on_button = false;
      for (const Case& c : buttons) on_button |= QRect(c.at, QSize(94, 29)).contains(p);
      if (on_button || PixelAt(image, x, y) == skin.GetPixel(x, y)) continue;
      if (counters[0].contains(p)) {
        ++text_pixels[0];
      } else if (counters[1].contains(p)) {
        ++text_pixels[1];
      } else {
        ++stray;
      }
    }
  }
  EXPECT_GT(text_pixels[0], 20) << "Games: 0";
  EXPECT_GT(text_pixels[1], 20) << "Wins: 0";
  EXPECT_EQ(stray, 0);
}

TEST_F(MainWindowTest, CollapseAndExpandGeometry) {
  window_->play_cycle().CollapseExpand();
  EXPECT_EQ(window_->ClientArea().size(), QSize(227, 96));
  EXPECT_FALSE(window_->display().isVisibleTo(window_.get()));
  EXPECT_EQ(InClient(window_->showHintButton()), QRect(8, 6, 94, 29));
  EXPECT_EQ(InClient(window_->collapseButton()), QRect(126, 34, 94, 29));
  EXPECT_FALSE(window_->showHintButton().isEnabled());
  EXPECT_EQ(window_->StatusRect(0), (Rect{9, 77, 152, 94}));
  const QImage collapsed = Render(*window_);
  ASSERT_EQ(collapsed.size(), QSize(227, 96));
  EXPECT_EQ(MismatchesWithPicture(collapsed, LoadResourceBitmap(141), QPoint(126, 34), false), 0)
      << "the Collapse button reads EXPAND";
  const Image skin = LoadResourceBitmap(156);
  EXPECT_EQ(PixelAt(collapsed, 3, 3), skin.GetPixel(3, 235)) << "skin from row 232";

  window_->play_cycle().CollapseExpand();
  EXPECT_EQ(window_->ClientArea().size(), QSize(227, 328));
  EXPECT_TRUE(window_->display().isVisibleTo(window_.get()));
  EXPECT_EQ(InClient(window_->showHintButton()), QRect(8, 238, 94, 29));
  EXPECT_EQ(InClient(window_->collapseButton()), QRect(126, 266, 94, 29));
  EXPECT_TRUE(window_->showHintButton().isEnabled());
  EXPECT_EQ(window_->StatusRect(0), (Rect{9, 309, 152, 326}));
  EXPECT_EQ(
      MismatchesWithPicture(Render(*window_), LoadResourceBitmap(138), QPoint(126, 266), false), 0);
}

TEST_F(MainWindowTest, AutoPlayLooksAndShowHintWhileCollapsed) {
  window_->ShowAutoPlayState(true);
  EXPECT_FALSE(window_->showHintButton().isEnabled());
  EXPECT_FALSE(window_->playHintButton().isEnabled());
  EXPECT_EQ(
      MismatchesWithPicture(Render(*window_), LoadResourceBitmap(153), QPoint(126, 238), false), 0)
      << "STOP";
  window_->play_cycle().CollapseExpand();
  window_->ShowAutoPlayState(false);
  EXPECT_FALSE(window_->showHintButton().isEnabled()) << "collapsed: Show Hint stays off";
  EXPECT_TRUE(window_->playHintButton().isEnabled());
  window_->play_cycle().CollapseExpand();
  EXPECT_TRUE(window_->showHintButton().isEnabled());
}

TEST_F(MainWindowTest, AutoPlayButtonHitTest) {
  window_->move(100, 50);
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  const QPoint on_button = window_->autoPlayButton().mapToGlobal(QPoint(47, 14));
  const QPoint on_show_hint = window_->showHintButton().mapToGlobal(QPoint(47, 14));
  EXPECT_TRUE(window_->IsAutoPlayButtonAt(Point{on_button.x(), on_button.y()}));
  EXPECT_FALSE(window_->IsAutoPlayButtonAt(Point{on_show_hint.x(), on_show_hint.y()}));
  EXPECT_FALSE(window_->IsAutoPlayButtonAt(Point{0, 0}));
}

TEST_F(MainWindowTest, TrayIconAndMenu) {
  ASSERT_NE(window_->tray_icon(), nullptr);
  EXPECT_EQ(window_->tray_icon()->toolTip(), QString("Velmora"));
  EXPECT_FALSE(window_->tray_icon()->isVisible()) << "prepared, not shown";
  QStringList texts;
  for (QAction* action : window_->tray_icon()->contextMenu()->actions()) {
    texts << (action->isSeparator() ? QString("-") : action->text());
  }
  EXPECT_EQ(texts, QStringList({"Restore", "-", "Options", "-", "Exit"}));
}

TEST_F(MainWindowTest, ExitFromTheTrayMenuEndsTheWindowEvenWhenHidden) {
  QSignalSpy finished(window_.get(), &QDialog::finished);
  window_->hide();
  window_->ExitProgram();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(window_->timers().IsArmed(kMonitorTimer)) << "nothing runs after the end";
}

TEST_F(MainWindowTest, TimerHostRestartsAndStops) {
  QtTimerHost& timers = window_->timers();
  timers.SetTimer(kStepTimer, 500);
  timers.SetTimer(kStepTimer, 1505);
  EXPECT_EQ(timers.PeriodMs(kStepTimer), 1505);
  timers.KillTimer(kStepTimer);
  EXPECT_FALSE(timers.IsArmed(kStepTimer));
  timers.KillTimer(kStepFinishTimer);  // never armed: nothing happens
  EXPECT_FALSE(timers.IsArmed(kStepFinishTimer));
}

TEST_F(MainWindowTest, BugReportFlagPausesMonitoring) {
  window_->SetBugReportOpen(true);
  window_->play_cycle().OnTimer(kMonitorTimer);
  EXPECT_TRUE(window_->StatusText(0).isEmpty());
  window_->SetBugReportOpen(false);
  window_->play_cycle().OnTimer(kMonitorTimer);
  EXPECT_EQ(window_->StatusText(0), QString("Game Not Found"));
}

TEST_F(MainWindowTest, DisplayBlinksOnlyWithItsOwnUpdates) {
  g_settings.AlwaysHint = true;
  window_->SetDisplayState("..X.......");
  window_->SetDisplayMoves({2});
  const QImage first = Render(*window_);
  EXPECT_EQ(g_paintsSinceMoves, 1);
  const Image gem = LoadResourceBitmap(158);
  const QPoint gem_at(8 + 48, 11 + 68);
  EXPECT_EQ(MismatchesWithPicture(first, gem, gem_at, true), 0);
  // A status text or the window's own repaint does not count as a paint of
  // the display: the gem stays and the blink does not move on.
  window_->SetStatusText(2, std::string("Games: 1"));
  const QImage second = Render(*window_);
  EXPECT_EQ(g_paintsSinceMoves, 1);
  EXPECT_EQ(MismatchesWithPicture(second, gem, gem_at, true), 0);
  window_->SetDisplayState("..X.......");
  const QImage third = Render(*window_);
  EXPECT_EQ(g_paintsSinceMoves, 2);
  EXPECT_NE(MismatchesWithPicture(third, gem, gem_at, true), 0) << "hidden in the blink";
}

// Lets the queued updates and the paints they ask for run.
void RunPendingEvents() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;
  QRect painted;  // the region of all paints since it was cleared, as a box

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      painted |= static_cast<QPaintEvent*>(event)->rect();
    }
    return false;
  }
};

TEST_F(MainWindowTest, UnchangedTextsAndDisplayAreNotPaintedAgain) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  g_boardPreviewRect = Rect{40, 30, 249, 189};
  Image preview = testing::MarkedPicture(210, 160, MakeColor(200, 0, 200), MakeColor(1, 2, 3));
  SetBoardPreview(preview);
  window_->SetDisplayState("..........");
  window_->SetStatusText(0, std::string("Monitoring game..."));
  RunPendingEvents();
  PaintCounter window_paints(*window_);
  PaintCounter display_paints(window_->display());
  const int plans = g_paintsSinceMoves;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool display_repainted;
    bool window_repainted;
  };
  const Step steps[] = {
      {"the same state", [&] { window_->SetDisplayState(".........."); }, false, false},
      {"the same status text",
       [&] { window_->SetStatusText(0, std::string("Monitoring game...")); }, false, false},
      {"another status text", [&] { window_->SetStatusText(0, std::string("Playing...")); }, false,
       true},
      {"another preview under the same state",
       [&] {
         preview.SetPixel(100, 80, MakeColor(0, 200, 0));
         SetBoardPreview(preview);
         window_->SetDisplayState("..........");
       },
       true, false},
      {"the same state again", [&] { window_->SetDisplayState(".........."); }, false, false},
      {"a button picture instead of the preview",
       [&] {
         g_buttonPictures[3] = testing::MarkedPicture(30, 20, MakeColor(20, 200, 40), 0);
         window_->SetDisplayState("...X......");
       },
       true, false},
  };
  int expected_plans = plans;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const int display_before = display_paints.paints;
    const int window_before = window_paints.paints;
    step.change();
    RunPendingEvents();
    EXPECT_EQ(display_paints.paints > display_before, step.display_repainted);
    EXPECT_EQ(window_paints.paints > window_before, step.window_repainted);
    // Each update of the display still plans a paint, as the gems' blink
    // counts them.
    if (std::string(step.what) != "the same status text" &&
        std::string(step.what) != "another status text") {
      ++expected_plans;
    }
    EXPECT_EQ(g_paintsSinceMoves, expected_plans);
  }
  // What the window shows is the last state's picture.
  const QImage shown = Render(*window_);
  EXPECT_EQ(PixelAt(shown, 8 + 60, 11 + 80), 0u) << "the button picture's corner";
}

TEST_F(MainWindowTest, ABlinkingGemRepaintsOnlyItsPlace) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  g_settings.AlwaysHint = true;
  g_buttonPictures[2] = testing::MarkedPicture(40, 30, MakeColor(20, 200, 40), 0);
  const Image gem = LoadResourceBitmap(158);
  const QPoint gem_at(8 + 48, 11 + 68);
  const QRect gem_box(48, 68, gem.width(), gem.height());
  PaintCounter display_paints(window_->display());
  bool shown_before = false;
  for (int tick = 0; tick < 6; ++tick) {
    SCOPED_TRACE(tick);
    display_paints.painted = QRect();
    // As the play cycle's monitoring does with the hint always shown.
    window_->SetDisplayState("..X.......");
    window_->SetDisplayMoves({2});
    RunPendingEvents();
    const QRect painted = display_paints.painted;
    const QImage shown = Render(*window_);
    const bool gem_shown = MismatchesWithPicture(shown, gem, gem_at, true) == 0;
    EXPECT_EQ(PixelAt(shown, 8 + 95, 11 + 105), MakeColor(20, 200, 40)) << "the button picture";
    if (tick > 0) {
      EXPECT_NE(gem_shown, shown_before) << "the gem blinks at every update";
      EXPECT_FALSE(painted.isEmpty());
      EXPECT_TRUE(gem_box.contains(painted)) << "only the gem's place repainted";
    }
    shown_before = gem_shown;
  }
}

TEST_F(MainWindowTest, TrayTimerHidesTheWindowAndRestoreBringsItBack) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->timers().SetTimer(kTrayHideTimer, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->isVisible(); }));
  EXPECT_FALSE(window_->timers().IsArmed(kTrayHideTimer)) << "a one-shot";
  EXPECT_TRUE(window_->tray_icon()->isVisible());
  EXPECT_TRUE(window_->timers().IsArmed(kMonitorTimer)) << "monitoring goes on in the tray";
  window_->RestoreFromTray();
  EXPECT_TRUE(window_->isVisible());
  EXPECT_FALSE(window_->tray_icon()->isVisible());
}

TEST_F(MainWindowTest, TrayActivationRestoresWhereTheTrayNeverReportsADoubleClick) {
  EXPECT_EQ(window_->tray_kind(), TrayKind::kReportsDoubleClick)
      << "the offscreen platform has no StatusNotifierItem tray";
  struct Case {
    TrayKind tray;
    QSystemTrayIcon::ActivationReason reason;
    bool restored;
  };
  const Case cases[] = {
      {TrayKind::kSingleActivation, QSystemTrayIcon::Trigger, true},
      {TrayKind::kSingleActivation, QSystemTrayIcon::DoubleClick, true},
      {TrayKind::kSingleActivation, QSystemTrayIcon::Context, false},
      {TrayKind::kReportsDoubleClick, QSystemTrayIcon::DoubleClick, true},
      {TrayKind::kReportsDoubleClick, QSystemTrayIcon::Trigger, false},
      {TrayKind::kReportsDoubleClick, QSystemTrayIcon::MiddleClick, false},
  };
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tray " << static_cast<int>(c.tray) << " reason "
                                      << static_cast<int>(c.reason));
    window_->timers().SetTimer(kTrayHideTimer, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window_->isVisible(); }));
    ASSERT_TRUE(window_->tray_icon()->isVisible());
    window_->SetTrayKind(c.tray);
    emit window_->tray_icon()->activated(c.reason);
    EXPECT_EQ(window_->isVisible(), c.restored);
    EXPECT_EQ(window_->tray_icon()->isVisible(), !c.restored) << "the icon goes with a restore";
    if (!c.restored) window_->RestoreFromTray();
  }
}

TEST_F(MainWindowTest, MinimisingWithoutANotificationAreaJustMinimises) {
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has none";
  g_settings.MinimizeToTray = true;
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  window_->showMinimized();
  EXPECT_FALSE(window_->timers().IsArmed(kTrayHideTimer));
}

TEST_F(MainWindowTest, AlwaysOnTopFollowsTheSetting) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  g_settings.AlwaysOnTop = false;
  window_->ApplyAlwaysOnTop();
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window_->isVisible()) << "still shown after the change";
  g_settings.AlwaysOnTop = true;
  window_->ApplyAlwaysOnTop();
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window_->isVisible());
}

}  // namespace
}  // namespace velmora
