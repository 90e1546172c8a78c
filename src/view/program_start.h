// What every window of the assistant does alike when the program starts and
// while it watches its display: the settings variable, the display watch and
// the lines it prints on stderr.
//
// Thread-safety: constants and a pure function; safe from any thread, but
// for ReportDesktopAtStart and ApplySettingsVariable, which belong to the
// program's start on its main thread.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace velmora {

class Desktop;

// The environment variable that may name the settings file.
inline constexpr const char* kSettingsVariable = "VELMORA_SETTINGS";
// How often a run of the main window asks its DisplayWatch when the watch
// has no handle to wait on.
inline constexpr int kDisplayWatchPeriodMs = 500;

// How a run of the main window learns that the desktop's display has gone.
struct DisplayWatch {
  std::string display;         // named in the message, e.g. ":0"
  std::function<bool()> lost;  // true once the display is gone; empty: never asked
  // Readable whenever the display has sent something, its end included
  // (Desktop::ConnectionHandle): `lost` is then asked only then, and an idle
  // program is not woken twice a second to ask; -1: asked on a timer.
  int handle = -1;
};

// "velmora: lost the connection to the X display \":0\"; ending." (one line,
// no line break).
std::string DisplayLostMessage(const std::string& display);

// Said once at start when the window system takes no synthetic input.
inline constexpr const char* kNoSyntheticInputMessage =
    "the display offers no synthetic input (the X server has no XTEST extension): hints are "
    "shown, but Play Hint and AutoPlay cannot click, and no click will be counted.";

// At start, with what CreateDesktop gave (`desktop` null: `error` says why):
// says on `out` why there is no desktop, or that it takes no synthetic input.
// False when there is none, and the program ends with status 1.
bool ReportDesktopAtStart(Desktop* desktop, const std::string& error, std::FILE* out);

// The settings file the settings variable names, `value` in UTF-8; null or
// empty leaves the usual choice.
void ApplySettingsVariable(const char* value);

}  // namespace velmora
