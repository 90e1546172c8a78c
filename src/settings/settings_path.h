// Where the settings file lives. The process-wide override is meant to be set
// once at start-up (or by tests) on the user-interface thread; the functions
// are not thread-safe against a concurrent change of it. Nothing here fails:
// an undeterminable location still gives a path, whose reads then give
// defaults and whose writes fail.
#pragma once

#include <string>

namespace velmora {

inline constexpr const char* kSettingsFileName = "Tarnwick.ini";

struct SettingsLocation {
  std::string path;
  // The file is in the user's configuration folder, whose folders are to be
  // made on the first write.
  bool in_user_config = false;
};

// The settings file: the override when one is set; otherwise "Tarnwick.ini"
// in the program folder. When no file is there yet, an existing file in the
// user's configuration folder is used instead, and so is that folder when the
// program folder cannot be written, so that confirmed options are kept.
SettingsLocation ChooseSettingsLocation();

// ChooseSettingsLocation with the two folders given; exposed for tests.
SettingsLocation ChooseSettingsLocation(const std::string& program_folder,
                                        const std::string& user_config_folder);

// ChooseSettingsLocation().path.
std::string SettingsFilePath();

// Makes every later SettingsFilePath (and default CConfig) use `path`; an
// empty path returns to the normal choice.
void SetSettingsFilePathForProcess(const std::string& path);

// On Linux $XDG_CONFIG_HOME/velmora when that is an absolute path, otherwise
// $HOME/.config/velmora (the home folder from the user database when HOME is
// unset); on Windows %APPDATA%\Velmora; empty when it cannot be told.
std::string UserConfigFolder();

}  // namespace velmora
