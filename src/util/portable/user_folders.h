// The per-user folder where velmora keeps its settings when the program
// folder cannot hold them: $XDG_CONFIG_HOME/velmora (or ~/.config/velmora) on
// Linux, %APPDATA%\Velmora on Windows. Empty when it cannot be told. Reading
// it makes nothing. Thread-safety: reads the environment; not safe against a
// concurrent change of it.
#pragma once

#include <string>

namespace velmora::portable {

std::string UserConfigFolder();

}  // namespace velmora::portable
