// The companion commands of the Help and Options menus: the manual, the
// website, the feature-request page, the game page and the bug report. Our
// own stand-in for the maker's companion library: each command shows its
// page, document or dialog and returns; none of them sends anything.
//
// Thread-safety: user-interface thread only.
// Failure behaviour: a page or document that cannot be opened (no browser,
// manual not found) opens nothing; nothing is shown and nothing is reported.
#pragma once

#include <string>

class QWidget;

namespace velmora {

class GameScreen;

// The user manual (docs/manual.md, installed as <docdir>/manual.md; see
// util/data_dirs.h); empty when it cannot be found.
std::string ManualPath();
// The game page of "Rooms" > "Ruvo": the build setting when one was given,
// else the file URL of the bundled practice game; empty when neither exists.
std::string GamePageAddress();

// "Help" > "Instructions": opens the manual with the desktop's viewer.
void HelpFile();
// "Help" > "Website".
void Forum();
// "Options" > "Request a feature".
void RequestAFeature();
// "Rooms" > "Ruvo".
void OpenGamePage();
// "Help" > "Submit a bug report": runs the "Send Bug Report" dialog modally
// over `parent`; `screen` (may be null) is the reader whose last read goes
// into the saved report.
void BugReport(const GameScreen* screen, QWidget* parent);

}  // namespace velmora
