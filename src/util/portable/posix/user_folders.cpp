#include "util/portable/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace velmora::portable {
namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  std::vector<char> buffer(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return std::string();
}

// $<variable>/velmora when the variable holds an absolute path, else
// $HOME/<below home>/velmora; relative values are to be ignored, since they
// would depend on the current folder.
std::string XdgFolder(const char* variable, const char* below_home) {
  const char* xdg = std::getenv(variable);
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/velmora";
  const std::string home = HomeFolder();
  if (home.empty()) return std::string();
  return home + "/" + below_home + "/velmora";
}

}  // namespace

std::string UserConfigFolder() {
  return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share");
}

}  // namespace velmora::portable
