// The application: connects to the desktop, builds the main window and runs
// it; when the window ends, the program ends. Nothing is saved at exit.
//
// Ownership: owns the desktop connection and the toolkit's application for
// the length of Run.
// Thread-safety: call Run once, from the main thread.
// Failure behaviour: without a reachable X display Run prints why on stderr
// and returns 1.
#pragma once

namespace velmora {

class CBaseTemplateApp {
 public:
  // The environment variable that may name the settings file.
  static constexpr const char* kSettingsVariable = "VELMORA_SETTINGS";

  int Run(int argc, char** argv);
};

}  // namespace velmora
