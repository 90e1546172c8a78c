// Loading a settings file that a person named on the command line. A verb
// refuses what would silently read as defaults: a folder (or pipe, device)
// and an unreadable file, and for some verbs a missing file too.
// Thread-safety: sets g_settings, so main thread only.
#pragma once

#include <string>

namespace velmora::cli {

enum class MissingFile { kRefused, kDefaults };

// LoadSettings(path); false, with one line on standard error naming `verb`,
// the file and what is wrong with it, when the file cannot serve.
bool LoadNamedSettingsFile(const char* verb, const std::string& path, MissingFile missing);

}  // namespace velmora::cli
