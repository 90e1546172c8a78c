// The companion commands with the toolkit: the pages of view/companion_pages.h
// opened with the desktop's opener, and the bug report's dialog. None of them
// sends anything.
//
// Thread-safety: user-interface thread only.
// Failure behaviour: a page or document that cannot be opened (no browser,
// manual not found) opens nothing; nothing is shown and nothing is reported.
#pragma once

#include <string>

#include "view/companion_pages.h"

class QWidget;

namespace velmora {

class GameScreen;

// GamePage as an address: a local file as its file URL; empty when there is
// no game page.
std::string GamePageAddress();

// Opens `page`: an address as it is, a local file by its file URL. False when
// nothing was opened.
bool OpenCompanionPage(const CompanionPage& page);

// "Help" > "Submit a bug report": runs the "Send Bug Report" dialog modally
// over `parent`; `screen` (may be null) is the reader whose last read goes
// into the saved report.
void BugReport(const GameScreen* screen, QWidget* parent);

}  // namespace velmora
