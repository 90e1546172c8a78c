#include "settings/sound_path.h"

#include <algorithm>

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

}  // namespace velmora
