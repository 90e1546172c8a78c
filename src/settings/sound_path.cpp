#include "settings/sound_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/data_dirs.h"
#include "util/program_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

using portable::PathStyle;

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool HasDrive(const std::string& path) {
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// "\\server\share\..." (or with slashes): a name on another machine.
bool NamesShare(const std::string& path) {
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}

// Runs of `separator` folded into one, past the first `keep` characters.
std::string FoldSeparators(const std::string& path, char separator, size_t keep = 0) {
  std::string out = path.substr(0, keep);
  out.reserve(path.size());
  for (size_t i = keep; i < path.size(); ++i) {
    if (path[i] == separator && out.size() > keep && out.back() == separator) continue;
    out += path[i];
  }
  return out;
}

std::string ResolvePosix(const std::string& folder, const std::string& name) {
  if (name.starts_with('/')) return name;
  if (HasDrive(name)) return std::string();
  // Only the name is read as Windows wrote it: a backslash in the folder is
  // part of a file name on Linux.
  const std::string relative = Replaced(name, '\\', '/');
  if (folder.empty()) return FoldSeparators(relative, '/');
  return FoldSeparators(folder + "/" + relative, '/');
}

std::string ResolveWindows(const std::string& folder, const std::string& name) {
  if (HasDrive(name) || NamesShare(name)) return name;
  if (folder.empty()) return FoldSeparators(Replaced(name, '/', '\\'), '\\');
  // A program on a share keeps the two backslashes that name the server.
  const size_t keep = NamesShare(folder) ? 2 : 0;
  return FoldSeparators(Replaced(folder + "\\" + name, '/', '\\'), '\\', keep);
}

}  // namespace

std::string ResolveSoundPath(const std::string& folder, const std::string& name) {
  return ResolveSoundPath(folder, name, portable::kNativePathStyle);
}

std::string ResolveSoundPath(const std::string& folder, const std::string& name, PathStyle style) {
  return style == PathStyle::kWindows ? ResolveWindows(folder, name) : ResolvePosix(folder, name);
}

std::string FindSoundFile(const std::string& name) {
  return FindSoundFile(ProgramFolder(), name);
}

std::string FindSoundFile(const std::string& program, const std::string& name) {
  const std::string beside = ResolveSoundPath(program, name);
  std::error_code error;
  if (beside.empty() || std::filesystem::is_regular_file(PathFromUtf8(beside), error)) {
    return beside;
  }
  const std::string data = InstalledDataFolder(program);
  if (data.empty()) return beside;
  const std::string installed = ResolveSoundPath(data, name);
  if (std::filesystem::is_regular_file(PathFromUtf8(installed), error)) return installed;
  return beside;
}

}  // namespace velmora
