// How a run of the main window ends: a request to end by signal goes through
// the event loop (a click in progress finishes its release first, a dialog
// that is open saves nothing), and a lost display ends the run with 1 and one
// line on stderr.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "app/play_cycle.h"
#include "game/game_screen.h"
#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings_path.h"
#include "support/sim_scene.h"
#include "ui/base_template_app.h"
#include "ui/base_template_dlg.h"
#include "ui/signal_relay.h"
#include "ui_fixture.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr Size kPageSize{1000, 800};
constexpr Rect kFrame{100, 50, 1100, 850};
constexpr Point kOrigin{300, 70};

// Raises a signal right after the press of a click has gone out, as if it
// came between the press and the release.
class SignalAtPressDesktop final : public DesktopWrapper {
 public:
  using DesktopWrapper::DesktopWrapper;
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (down && signal_at_press != 0) std::raise(signal_at_press);
    return sent;
  }
  int signal_at_press = 0;
};

CBaseTemplateDlg* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<CBaseTemplateDlg*>(widget)) return window;
  }
  return nullptr;
}

// What a run left behind for the checks.
struct RunRecord {
  bool window_finished = false;
  bool tray_icon_shown_at_end = true;
  bool monitoring_at_end = true;
  std::function<void()> at_end;  // runs when the window has finished
};

// Runs the main window; `act` runs once its event loop has started.
int RunWindow(Desktop& desktop, const DisplayWatch& watch, RunRecord* record,
              std::function<void(CBaseTemplateDlg&)> act) {
  QTimer::singleShot(0, [record, act] {
    CBaseTemplateDlg* window = MainWindow();
    if (window == nullptr) {
      ADD_FAILURE() << "no main window";
      QApplication::quit();
      return;
    }
    // The window shows its icon in the tray, as when it is hidden there.
    window->tray_icon()->show();
    QObject::connect(window, &QDialog::finished, [record, window] {
      record->window_finished = true;
      record->tray_icon_shown_at_end = window->tray_icon()->isVisible();
      record->monitoring_at_end = window->timers().IsArmed(kMonitorTimer);
      if (record->at_end) record->at_end();
    });
    act(*window);
  });
  return CBaseTemplateApp::RunMainWindow(desktop, watch);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class AppLifecycleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(InstallEndSignalHandlers(&error)) << error;
  }
  void SetUp() override { testing::ResetProgramState(); }
  void TearDown() override { testing::ResetProgramState(); }

  SimDesktop sim_;
};

TEST_F(AppLifecycleTest, EachEndSignalEndsTheWindowThroughItsExit) {
  const struct {
    const char* name;
    int number;
  } kCases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RunRecord record;
    const DisplayWatch watch{":7", [] { return false; }};
    const int result =
        RunWindow(sim_, watch, &record, [&c](CBaseTemplateDlg&) { std::raise(c.number); });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(record.window_finished);
    EXPECT_FALSE(record.tray_icon_shown_at_end) << "the tray icon goes with the window";
    EXPECT_FALSE(record.monitoring_at_end) << "nothing runs after the end";
    EXPECT_EQ(MainWindow(), nullptr) << "the window is gone";
  }
}

TEST_F(AppLifecycleTest, ASignalDuringAClickWaitsForTheRelease) {
  const testing::BrowserWindow browser =
      testing::AddChromeWindow(sim_, kFrame, "Practice - Chromium");
  sim_.SetScreenSize(Size{1600, 1000});
  sim_.Activate(browser.frame);
  sim_.SetContent(browser.frame, testing::TitleScreen(kPageSize, kOrigin));
  sim_.SetCursorPos(Point{5, 6});
  SignalAtPressDesktop desktop(&sim_);

  RunRecord record;
  size_t events_at_end = 0;
  record.at_end = [&] { events_at_end = sim_.events().size(); };
  bool located = false;
  const int result = RunWindow(desktop, DisplayWatch{}, &record, [&](CBaseTemplateDlg& window) {
    for (int tick = 0; tick < 20 && !window.screen().IsGameAreaKnown(); ++tick) {
      sim_.SetTickCount(sim_.TickCount() + kMonitorPeriodMs);
      window.play_cycle().OnTimer(kMonitorTimer);
    }
    located = window.screen().IsGameAreaKnown();
    sim_.ClearEvents();
    desktop.signal_at_press = SIGTERM;
    // Play Hint on the title screen presses its button at the first step.
    window.play_cycle().PlayHint();
    window.play_cycle().OnTimer(kStepTimer);
  });
  ASSERT_TRUE(located);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(record.window_finished);

  std::vector<bool> presses;
  for (const SimEvent& event : sim_.events()) {
    if (event.kind == SimEvent::Kind::kMouseButton) presses.push_back(event.down);
  }
  EXPECT_EQ(presses, (std::vector<bool>{true, false})) << "pressed once, then released";
  EXPECT_EQ(events_at_end, sim_.events().size()) << "the window ended after the whole click";
  EXPECT_EQ(sim_.CursorPos(), (Point{5, 6})) << "the click ended by putting the cursor back";
}

TEST_F(AppLifecycleTest, ASignalWhileTheOptionsDialogIsOpenSavesNothing) {
  const fs::path folder =
      fs::temp_directory_path() / ("velmora-lifecycle-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path settings_file = folder / kSettingsFileName;
  const std::string settings_text = "[SPEED]\nPlaySpeed:=7\n";
  std::ofstream(settings_file, std::ios::binary) << settings_text;
  SetSettingsFilePathForProcess(settings_file.string());

  RunRecord record;
  bool dialog_open_at_signal = false;
  const int result = RunWindow(sim_, DisplayWatch{}, &record, [&](CBaseTemplateDlg& window) {
    QTimer::singleShot(0, [&] {
      dialog_open_at_signal = QApplication::activeModalWidget() != nullptr;
      std::raise(SIGTERM);
    });
    window.OnProgramOptions();  // runs the dialog until the end
  });
  EXPECT_TRUE(dialog_open_at_signal);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(record.window_finished);
  EXPECT_EQ(ReadAll(settings_file), settings_text);
  fs::remove_all(folder);
}

TEST_F(AppLifecycleTest, ALostDisplayEndsTheRunWithOneAndSaysWhich) {
  int asked = 0;
  const DisplayWatch watch{":7", [&asked] { return ++asked >= 2; }};
  RunRecord record;
  ::testing::internal::CaptureStderr();
  const int result = RunWindow(sim_, watch, &record, [](CBaseTemplateDlg&) {});
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 1);
  EXPECT_EQ(asked, 2) << "no question after the loss";
  EXPECT_TRUE(record.window_finished);
  EXPECT_FALSE(record.tray_icon_shown_at_end);
  EXPECT_NE(errors.find(DisplayLostMessage(":7") + "\n"), std::string::npos) << errors;
  EXPECT_EQ(DisplayLostMessage(":7"),
            "velmora: lost the connection to the X display \":7\"; ending.");
}

// With a handle to wait on, the display is asked only when the handle turns
// readable: no question while it is quiet, however long, and the loss ends
// the run as on the timer (the line on stderr is said once a process, by the
// case above).
TEST_F(AppLifecycleTest, AWatchWithAHandleAsksOnlyWhenItTurnsReadable) {
  int pipe_ends[2];
  ASSERT_EQ(pipe2(pipe_ends, O_NONBLOCK), 0);
  int asked = 0;
  DisplayWatch watch{":7", [&] {
                       // What made the handle readable is taken, as the desktop does.
                       char byte = 0;
                       (void)!read(pipe_ends[0], &byte, 1);
                       return ++asked >= 2;
                     }};
  watch.handle = pipe_ends[0];
  int asked_before_second = -1;
  RunRecord record;
  const int result = RunWindow(sim_, watch, &record, [&](CBaseTemplateDlg&) {
    ASSERT_EQ(write(pipe_ends[1], "x", 1), 1);
    // Longer than two periods of the timer the handle stands in for.
    QTimer::singleShot(3 * kDisplayWatchPeriodMs, [&] {
      asked_before_second = asked;
      ASSERT_EQ(write(pipe_ends[1], "x", 1), 1);
    });
  });
  close(pipe_ends[0]);
  close(pipe_ends[1]);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(asked_before_second, 1) << "asked while the handle was quiet";
  EXPECT_EQ(asked, 2) << "no question after the loss";
  EXPECT_TRUE(record.window_finished);
}

}  // namespace
}  // namespace velmora
