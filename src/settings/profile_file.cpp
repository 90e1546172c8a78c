#include "settings/profile_file.h"

#include <optional>

#include "settings/file_io.h"
#include "settings/profile_text.h"
#include "settings/profile_value.h"

namespace velmora {
namespace {

std::optional<std::string> FindCleanValue(const std::string& path, std::string_view section,
                                          std::string_view key) {
  const FileRead file = ReadFileLimited(path, kSettingsFileSizeLimit);
  if (file.state != FileRead::State::kRead) return std::nullopt;
  const auto raw = ProfileText(file.bytes).Find(section, key);
  if (!raw) return std::nullopt;
  return CleanProfileValue(*raw);
}

}  // namespace

std::string GetProfileString(const std::string& path, std::string_view section,
                             std::string_view key, std::string_view default_value) {
  auto value = FindCleanValue(path, section, key);
  return value ? std::move(*value) : std::string(default_value);
}

int GetProfileInt(const std::string& path, std::string_view section, std::string_view key,
                  int default_value) {
  const auto value = FindCleanValue(path, section, key);
  if (!value || value->empty()) return default_value;
  return ParseProfileInt(*value);
}

bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
  if (path.empty()) return false;
  const FileRead file = ReadFileLimited(path, kSettingsFileSizeLimit);
  if (file.state == FileRead::State::kNotRegular || file.state == FileRead::State::kUnreadable) {
    return false;
  }
  if (file.state == FileRead::State::kRead && !file.complete) return false;
  ProfileText text(file.bytes);
  if (!text.Set(section, key, value)) return false;
  return ReplaceFileAtomically(path, text.text());
}

}  // namespace velmora
