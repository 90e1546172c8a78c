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

#include "view/program_start.h"

namespace velmora {

class Desktop;

class CBaseTemplateApp {
 public:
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
