#include "settings/config.h"

#include <filesystem>
#include <utility>

#include "settings/file_io.h"
#include "settings/profile_file.h"
#include "util/utf8_path.h"

namespace velmora {

CConfig::CConfig() : CConfig(ChooseSettingsLocation()) {}

CConfig::CConfig(SettingsLocation location)
    : path_(std::move(location.path)), make_folders_(location.in_user_config) {}

CConfig::CConfig(std::string path) : path_(std::move(path)) {}

int CConfig::GetInt(const std::string& section, const std::string& key, int default_value) const {
  return GetProfileInt(path_, section, key, default_value);
}

std::string CConfig::GetString(const std::string& section, const std::string& key,
                               const std::string& default_value) const {
  return GetProfileString(path_, section, key, default_value);
}

bool CConfig::WriteInt(const std::string& section, const std::string& key, int value,
                       std::string* why) {
  return WriteString(section, key, std::to_string(value), why);
}

bool CConfig::WriteString(const std::string& section, const std::string& key,
                          const std::string& text, std::string* why) {
  if (make_folders_) {
    const std::filesystem::path folder = PathFromUtf8(path_).parent_path();
    if (!folder.empty() && !MakeFolders(Utf8FromPath(folder))) {
      if (why != nullptr) *why = "cannot create the folder " + Utf8FromPath(folder);
      return false;
    }
  }
  return WriteProfileString(path_, section, key, text, why);
}

}  // namespace velmora
