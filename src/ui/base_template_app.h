// The application: connects to the desktop, builds the main window and runs
// it; when the window ends, the program ends. Nothing is saved at exit.
//
// Ownership: owns the desktop connection and the toolkit's application for
// the length of Run.
// Thread-safety: call Run (or RunMainWindow) from the main thread, one run at
// a time.
// Failure behaviour: without a reachable X display Run prints why on stderr
// and returns 1; when the display goes away while the window runs, one line
// on stderr names it and the program ends with 1, writing nothing.
#pragma once

#include <functional>
#include <string>

namespace velmora {

class Desktop;

// How a run of the main window learns that the desktop's display has gone.
struct DisplayWatch {
  std::string display;         // named in the message, e.g. ":0"
  std::function<bool()> lost;  // true once the display is gone; empty: never asked
};

// "velmora: lost the connection to the X display \":0\"; ending." (one line,
// no line break).
std::string DisplayLostMessage(const std::string& display);

// Said once at start when the window system takes no synthetic input.
inline constexpr const char* kNoSyntheticInputMessage =
    "the display offers no synthetic input (the X server has no XTEST extension): hints are "
    "shown, but Play Hint and AutoPlay cannot click, and no click will be counted.";

class CBaseTemplateApp {
 public:
  // The environment variable that may name the settings file.
  static constexpr const char* kSettingsVariable = "VELMORA_SETTINGS";
  // How often a run asks the DisplayWatch.
  static constexpr int kDisplayWatchPeriodMs = 500;

  int Run(int argc, char** argv);

  // Shows the main window on `desktop` and runs the event loop until the
  // window ends; a toolkit application must exist. SIGTERM, SIGINT and SIGHUP
  // end the window as its Exit command does, between two handlers (they need
  // InstallEndSignalHandlers, which Run calls first). Returns 0 when the
  // window ended, 1 when `watch.lost` answered true (after the message on
  // stderr).
  static int RunMainWindow(Desktop& desktop, const DisplayWatch& watch);
};

}  // namespace velmora
