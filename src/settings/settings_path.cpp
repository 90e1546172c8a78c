#include "settings/settings_path.h"

#include "util/portable/file_system.h"
#include "util/portable/user_folders.h"
#include "util/program_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

std::string& PathOverride() {
  static std::string path;
  return path;
}

bool Exists(const std::string& path) {
  return portable::KindOfPath(path) != portable::PathKind::kMissing;
}

// The folder's own separator: a backslash on Windows.
std::string InFolder(const std::string& folder, const char* name) {
  return Utf8FromPath(PathFromUtf8(folder) / name);
}

}  // namespace

std::string UserConfigFolder() {
  return portable::UserConfigFolder();
}

SettingsLocation ChooseSettingsLocation(const std::string& program_folder,
                                        const std::string& user_config_folder) {
  const std::string beside =
      program_folder.empty() ? std::string() : InFolder(program_folder, kSettingsFileName);
  if (!beside.empty() && Exists(beside)) return {beside, false};
  if (user_config_folder.empty()) return {beside, false};
  const std::string per_user = InFolder(user_config_folder, kSettingsFileName);
  if (Exists(per_user)) return {per_user, true};
  if (!beside.empty() && portable::CanCreateFilesIn(program_folder)) return {beside, false};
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
