#include "settings/file_io.h"

#include "util/portable/file_system.h"
#include "util/utf8_path.h"

namespace velmora {

FileRead ReadFileLimited(const std::string& path, size_t limit) {
  FileRead result;
  // One byte past the limit tells a full file from a longer one.
  std::string bytes;
  result.state = portable::ReadRegularFile(path, limit + 1, &bytes, &result.error);
  if (result.state != FileRead::State::kRead) return result;
  result.complete = bytes.size() <= limit;
  if (!result.complete) {
    bytes.resize(limit);
    const size_t newline = bytes.rfind('\n');
    bytes.resize(newline == std::string::npos ? 0 : newline + 1);
  }
  result.bytes = std::move(bytes);
  return result;
}

bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string* why) {
  return portable::ReplaceFileAtomically(path, bytes, why);
}

bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  switch (portable::KindOfPath(folder)) {
    case portable::PathKind::kFolder:
      return true;
    case portable::PathKind::kOther:
      return false;
    case portable::PathKind::kMissing:
      break;
  }
  const std::filesystem::path path = PathFromUtf8(folder);
  const std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && parent != path && !MakeFolders(Utf8FromPath(parent))) return false;
  return portable::MakeFolder(folder);
}

}  // namespace velmora
