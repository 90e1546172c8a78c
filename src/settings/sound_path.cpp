#include "settings/sound_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/data_dirs.h"
#include "util/program_folder.h"

namespace velmora {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string FoldSeparators(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

}  // namespace

std::string ResolveSoundPath(const std::string& folder, const std::string& name) {
  if (name.starts_with('/')) return name;
  if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') return std::string();
  std::string relative = name;
  std::replace(relative.begin(), relative.end(), '\\', '/');
  if (folder.empty()) return FoldSeparators(relative);
  return FoldSeparators(folder + "/" + relative);
}

std::string FindSoundFile(const std::string& name) {
  return FindSoundFile(ProgramFolder(), name);
}

std::string FindSoundFile(const std::string& program, const std::string& name) {
  const std::string beside = ResolveSoundPath(program, name);
  std::error_code error;
  if (beside.empty() || std::filesystem::is_regular_file(beside, error)) return beside;
  const std::string data = InstalledDataFolder(program);
  if (data.empty()) return beside;
  const std::string installed = ResolveSoundPath(data, name);
  if (std::filesystem::is_regular_file(installed, error)) return installed;
  return beside;
}

}  // namespace velmora
