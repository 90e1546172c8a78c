// The per-user folders where velmora keeps what the program folder cannot
// hold: its settings, and the user's own files such as replacement pictures.
// Empty when they cannot be told. Reading them makes nothing. Thread-safety:
// reads the environment; not safe against a concurrent change of it.
#pragma once

#include <string>

namespace velmora::portable {

// $XDG_CONFIG_HOME/velmora (or ~/.config/velmora) on Linux,
// %APPDATA%\Velmora on Windows.
std::string UserConfigFolder();

// $XDG_DATA_HOME/velmora (or ~/.local/share/velmora) on Linux; on Windows
// the same %APPDATA%\Velmora as the settings.
std::string UserDataFolder();

}  // namespace velmora::portable
