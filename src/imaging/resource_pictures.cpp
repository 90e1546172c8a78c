#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"
#include "util/program_folder.h"

namespace velmora {
namespace {

constexpr int kLargestId = 65535;

// State below is protected by the mutex: the user interface and the readers
// may both load pictures.
std::mutex g_mutex;
std::string g_overrideFolder;           // empty: the default beside the executable
std::map<int, Image> g_decodedBuiltIn;  // built-in pictures never change

std::string ResolvedOverrideFolder() {
  if (!g_overrideFolder.empty()) return g_overrideFolder;
  const std::string program = ProgramFolder();
  return program.empty() ? std::string() : program + "/pictures";
}

Image BuiltInPicture(int id) {
  const auto it = g_decodedBuiltIn.find(id);
  if (it != g_decodedBuiltIn.end()) return it->second;
  const std::span<const EmbeddedPicture> table = EmbeddedPictures();
  const auto entry = std::lower_bound(
      table.begin(), table.end(), id,
      [](const EmbeddedPicture& picture, int wanted) { return picture.id < wanted; });
  if (entry == table.end() || entry->id != id) return Image();
  Image decoded = DecodeBmp(entry->data, entry->size);
  g_decodedBuiltIn.emplace(id, decoded);
  return decoded;
}

}  // namespace

Image LoadResourceBitmap(int id) {
  if (id < 1 || id > kLargestId) return Image();
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::string folder = ResolvedOverrideFolder();
  if (!folder.empty()) {
    const std::string path = folder + "/" + std::to_string(id) + ".bmp";
    std::error_code ec;
    // A file that is there but damaged gives the empty picture rather than
    // the built-in one, so that a bad replacement shows instead of hiding.
    if (std::filesystem::is_regular_file(path, ec)) return ReadBmpFile(path);
  }
  return BuiltInPicture(id);
}

void SetPictureOverrideFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrideFolder = folder;
}

std::string PictureOverrideFolder() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return ResolvedOverrideFolder();
}

}  // namespace velmora
