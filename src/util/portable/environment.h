// The process's environment variables as UTF-8 text. On Windows the narrow
// getenv gives them in the ANSI code page, which loses any letter outside it
// (a log file in a folder named in Cyrillic, say); the wide call keeps every
// letter. Thread-safety: reads the environment; not safe against a
// concurrent change of it.
#pragma once

#include <optional>
#include <string>

namespace velmora::portable {

// nullopt when the variable is not set.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace velmora::portable
