#include "ui/base_template_app.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/create_desktop.h"
#include "ui/base_template_dlg.h"
#include "ui/signal_relay.h"

namespace velmora {
namespace {

// The warning the toolkit's X11 platform gives when its own connection to
// the server breaks; it calls exit(1) as soon as the warning returns.
constexpr char kToolkitConnectionBroke[] = "The X11 connection broke";

std::atomic<bool> g_displayLossReported{false};
// Set before the message handler is installed, read by it afterwards.
std::string g_toolkitDisplay;
QtMessageHandler g_previousMessageHandler = nullptr;

// Once per process, whoever notices first: the toolkit or the watch.
void ReportDisplayLoss(const std::string& display) {
  if (g_displayLossReported.exchange(true)) return;
  std::fprintf(stderr, "%s\n", DisplayLostMessage(display).c_str());
}

void OnToolkitMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String(kToolkitConnectionBroke))) {
    ReportDisplayLoss(g_toolkitDisplay);
    // The toolkit's exit(1) would run the destructors of process-wide values
    // under the window that still uses them and under a running engine
    // search. Nothing is saved at exit and every log line is already
    // flushed, so ending here loses nothing.
    std::_Exit(1);
  }
  if (g_previousMessageHandler != nullptr) g_previousMessageHandler(type, context, text);
}

}  // namespace

int CBaseTemplateApp::Run(int argc, char** argv) {
  // First of all: a request to end that comes during start-up then waits for
  // the event loop instead of ending a half-started program.
  std::string signal_error;
  if (!InstallEndSignalHandlers(&signal_error)) {
    std::fprintf(stderr, "velmora: signals will end the program at once: %s\n",
                 signal_error.c_str());
  }
  // The desktop first: without it the toolkit could not open its window
  // either, and would abort with a less helpful message.
  std::string error;
  std::unique_ptr<Desktop> desktop = CreateDesktop(&error);
  if (!ReportDesktopAtStart(desktop.get(), error, stderr)) return 1;
  ApplySettingsVariable(std::getenv(kSettingsVariable));

  // CreateDesktop has connected to DISPLAY, so it is set.
  const char* display = std::getenv("DISPLAY");
  DisplayWatch watch;
  watch.display = display != nullptr ? display : "";
  Desktop* watched = desktop.get();
  watch.lost = [watched] { return watched->ConnectionLost(); };
  watch.handle = watched->ConnectionHandle();
  g_toolkitDisplay = watch.display;
  g_previousMessageHandler = qInstallMessageHandler(&OnToolkitMessage);

  // The toolkit waits for the X server before it paints again over a part
  // of its window that it last sent through shared memory: the status gem,
  // which blinks at every read, would pay that round trip and a wake of the
  // toolkit's reader thread twice a second for as long as a game is watched.
  // Its repaints go through the connection instead: most are a gem or a line
  // of text, and play, which repaints the whole board preview, measured no
  // dearer. A user's own setting of the variable is kept.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  return RunMainWindow(*desktop, watch);
}

int CBaseTemplateApp::RunMainWindow(Desktop& desktop, const DisplayWatch& watch) {
  // The window may sit hidden in the notification area; only its end ends
  // the program.
  QApplication::setQuitOnLastWindowClosed(false);
  bool display_lost = false;
  int result = 0;
  {
    CBaseTemplateDlg window(desktop);
    window.InitDialog();
    QObject::connect(&window, &QDialog::finished, qApp, [] { QApplication::quit(); });
    // A signal ends the window as its Exit command does, and only between two
    // handlers: a click under way has released the button by then, the
    // timers stop and the tray icon goes.
    EndSignalRelay relay;
    QObject::connect(
        &relay, &EndSignalRelay::endRequested, &window, [&window] { window.ExitProgram(); },
        Qt::SingleShotConnection);
    // A toolkit that does not draw on the lost display (another platform)
    // would go on; the assistant could then neither see nor click anything.
    // Asked whenever the display has sent something, where the watch has a
    // handle to wait on: an idle assistant is then not woken between its
    // reads only to ask. The handle stays readable until the desktop reads
    // it, which asking does.
    QTimer display_timer;
    std::unique_ptr<QSocketNotifier> display_notifier;
    const auto check = [&] {
      if (display_lost || !watch.lost()) return;
      display_lost = true;
      display_timer.stop();
      if (display_notifier) display_notifier->setEnabled(false);
      ReportDisplayLoss(watch.display);
      window.ExitProgram();
    };
    if (watch.lost && watch.handle >= 0) {
      display_notifier = std::make_unique<QSocketNotifier>(watch.handle, QSocketNotifier::Read);
      QObject::connect(display_notifier.get(), &QSocketNotifier::activated, &window, check);
    } else if (watch.lost) {
      QObject::connect(&display_timer, &QTimer::timeout, &window, check);
      display_timer.start(kDisplayWatchPeriodMs);
    }
    window.show();
    if (window.windowFlags() & Qt::WindowStaysOnTopHint) {
      window.raise();
      window.activateWindow();
    }
    result = QApplication::exec();
  }
  return display_lost ? 1 : result;
}

}  // namespace velmora
