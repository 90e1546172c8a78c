#include "settings/settings_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "util/program_folder.h"

namespace velmora {
namespace {

std::string& PathOverride() {
  static std::string path;
  return path;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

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

}  // namespace

std::string UserConfigFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Relative values are to be ignored: they would depend on the current folder.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/velmora";
  const std::string home = HomeFolder();
  if (home.empty()) return std::string();
  return home + "/.config/velmora";
}

SettingsLocation ChooseSettingsLocation(const std::string& program_folder,
                                        const std::string& user_config_folder) {
  const std::string beside =
      program_folder.empty() ? std::string() : program_folder + "/" + kSettingsFileName;
  if (!beside.empty() && Exists(beside)) return {beside, false};
  if (user_config_folder.empty()) return {beside, false};
  const std::string per_user = user_config_folder + "/" + kSettingsFileName;
  if (Exists(per_user)) return {per_user, true};
  if (!beside.empty() && ::access(program_folder.c_str(), W_OK | X_OK) == 0) return {beside, false};
  return {per_user, true};
}

SettingsLocation ChooseSettingsLocation() {
  if (!PathOverride().empty()) return {PathOverride(), false};
  return ChooseSettingsLocation(ProgramFolder(), UserConfigFolder());
}

std::string SettingsFilePath() {
  return ChooseSettingsLocation().path;
}

void SetSettingsFilePathForProcess(const std::string& path) {
  PathOverride() = path;
}

}  // namespace velmora
