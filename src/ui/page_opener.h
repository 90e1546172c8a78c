// Opens web pages and local documents with the desktop's own opener (the
// user's default browser or viewer), never through a shell.
//
// Thread-safety: user-interface thread only.
// Failure behaviour: an empty or malformed address, or an opener that fails
// (no browser, no network), opens nothing and returns false; nothing is shown.
#pragma once

#include <QUrl>
#include <functional>
#include <string>

namespace velmora {

// Opens `address` (http, https, mailto or file URL). False when it is empty,
// not a valid URL, or the opener refused it.
bool OpenAddress(const std::string& address);
// Opens the local file at `path` with its usual application.
bool OpenLocalFile(const std::string& path);

// Replaces the opener (the desktop's by default); an empty function restores
// it. Tests use this to see what would have been opened.
using PageOpenerFunction = std::function<bool(const QUrl&)>;
void SetPageOpenerForTesting(PageOpenerFunction opener);

}  // namespace velmora
