#include "settings/profile_file.h"

#include <cstring>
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
                        std::string_view value, std::string* why) {
  const auto fail = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return false;
  };
  if (path.empty()) return fail("no file name");
  const FileRead file = ReadFileLimited(path, kSettingsFileSizeLimit);
  if (file.state == FileRead::State::kNotRegular) return fail("it is not a regular file");
  if (file.state == FileRead::State::kUnreadable) {
    return fail(std::string("cannot read it: ") + std::strerror(file.error));
  }
  if (file.state == FileRead::State::kRead && !file.complete) {
    return fail("it is too long to be rewritten without losing its end");
  }
  ProfileText text(file.bytes);
  if (!text.Set(section, key, value))
    return fail("the value " + std::string(key) + " holds a line break or NUL");
  return ReplaceFileAtomically(path, text.text(), why);
}

}  // namespace velmora
