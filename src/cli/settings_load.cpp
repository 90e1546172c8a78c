#include "cli/settings_load.h"

#include <cstdio>

#include "settings/settings.h"

namespace velmora::cli {

bool LoadNamedSettingsFile(const char* verb, const std::string& path, MissingFile missing) {
  const char* problem = nullptr;
  switch (LoadSettings(path)) {
    case SettingsFileState::kRead:
      return true;
    case SettingsFileState::kMissing:
      if (missing == MissingFile::kDefaults) return true;
      problem = "there is no such file";
      break;
    case SettingsFileState::kNotRegular:
      problem = "it is a folder or another thing that is not a regular file";
      break;
    case SettingsFileState::kUnreadable:
      problem = "it cannot be read (no permission, or a read error)";
      break;
  }
  std::fprintf(stderr, "velmora-cli %s: cannot use the settings file '%s': %s\n", verb,
               path.c_str(), problem);
  return false;
}

}  // namespace velmora::cli
