// Opens the companion pages and the about box's links with the shell's own
// opener (ShellExecuteW, verb "open"): an address in the default browser, a
// local file with its usual application. Nothing goes through a command
// line, so no address can smuggle in arguments.
//
// Thread-safety: user-interface thread only.
// Failure behaviour: an empty target opens nothing; a target the shell
// cannot open (no browser, file gone) is not reported to the user.
#pragma once

#include <functional>
#include <string>

#include "view/companion_pages.h"

namespace velmora::win32 {

// Opens `target` (UTF-8); false when nothing was opened.
bool ShellOpen(const std::string& target);
bool OpenCompanionPage(const CompanionPage& page);

// Tests put a recorder here so that nothing opens on their desktop; null
// brings the shell back.
using ShellOpener = std::function<bool(const std::wstring& target)>;
void SetShellOpenerForTesting(ShellOpener opener);

}  // namespace velmora::win32
