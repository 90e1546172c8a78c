#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"
#include "imaging/file_stamp.h"
#include "util/data_dirs.h"
#include "util/portable/file_system.h"
#include "util/program_folder.h"

namespace velmora {
namespace {

constexpr int kLargestId = 65535;

// An override file as it was read, kept while its stamp stays the same. Only
// settled stamps are kept (see StampIsSettled), so that a file rewritten
// within the same tick of the file clock is never taken for the old one.
struct OverrideFile {
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const Image> picture;  // the empty picture for a damaged file
};

// State below is protected by the mutex: the user interface and the readers
// may both load pictures.
std::mutex g_mutex;
std::vector<std::string> g_overrideFolders;  // empty: the default folders (see PictureFolders)
std::map<int, std::shared_ptr<const Image>> g_decodedBuiltIn;  // built-in pictures never change
std::map<int, OverrideFile> g_overrideFiles;

thread_local PictureUses* t_pictureUses = nullptr;

// The PictureLookupScopes alive on this thread, and the override folders
// their lookups found to be folders or not, each asked once.
thread_local int t_lookupScopes = 0;
thread_local std::vector<std::pair<std::string, bool>> t_foldersSeen;

// Whether `<id>.bmp` files are worth looking up in the folder: outside a
// scope always (the file's own lookup tells), inside one only when the folder
// was there at the scope's first lookup of it.
bool MayHoldPictures(const std::string& folder) {
  if (t_lookupScopes == 0) return true;
  for (const auto& [seen, is_folder] : t_foldersSeen) {
    if (seen == folder) return is_folder;
  }
  const bool is_folder = portable::KindOfPath(folder) == portable::PathKind::kFolder;
  t_foldersSeen.emplace_back(folder, is_folder);
  return is_folder;
}

const std::shared_ptr<const Image>& EmptyPicture() {
  static const std::shared_ptr<const Image> empty = std::make_shared<const Image>();
  return empty;
}

// The executable does not move while it runs, nor does the user's data
// folder; asking the system at every load cost a system call per search.
const std::vector<std::string>& DefaultOverrideFolders() {
  static const std::vector<std::string> folders = PictureFolders(ProgramFolder(), UserDataFolder());
  return folders;
}

const std::vector<std::string>& ResolvedOverrideFolders() {
  return g_overrideFolders.empty() ? DefaultOverrideFolders() : g_overrideFolders;
}

std::shared_ptr<const Image> BuiltInPicture(int id) {
  const auto it = g_decodedBuiltIn.find(id);
  if (it != g_decodedBuiltIn.end()) return it->second;
  const std::span<const EmbeddedPicture> table = EmbeddedPictures();
  const auto entry = std::lower_bound(
      table.begin(), table.end(), id,
      [](const EmbeddedPicture& picture, int wanted) { return picture.id < wanted; });
  if (entry == table.end() || entry->id != id) return EmptyPicture();
  auto decoded = std::make_shared<const Image>(DecodeBmp(entry->data, entry->size));
  g_decodedBuiltIn.emplace(id, decoded);
  return decoded;
}

// The picture of the override file with this stamp: the kept one when the
// file has not changed since it was read, else the file read again.
std::shared_ptr<const Image> OverridePicture(int id, const std::string& path,
                                             const FileStamp& stamp) {
  const auto kept = g_overrideFiles.find(id);
  if (kept != g_overrideFiles.end() && kept->second.path == path && kept->second.stamp == stamp) {
    return kept->second.picture;
  }
  // Taken before the file is read: a change while it is read then shows as a
  // new stamp at the next load.
  const int64_t now = FileClockNowNs();
  // A file that is there but damaged gives the empty picture rather than the
  // built-in one, so that a bad replacement shows instead of hiding.
  Image read = ReadBmpFile(path);
  auto picture = read.empty() ? EmptyPicture() : std::make_shared<const Image>(std::move(read));
  if (StampIsSettled(stamp, now)) {
    g_overrideFiles.insert_or_assign(id, OverrideFile{path, stamp, picture});
  } else {
    g_overrideFiles.erase(id);
  }
  return picture;
}

std::shared_ptr<const Image> LookUpPicture(int id) {
  if (id < 1 || id > kLargestId) return EmptyPicture();
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::string name = std::to_string(id) + ".bmp";
  for (const std::string& folder : ResolvedOverrideFolders()) {
    if (!MayHoldPictures(folder)) continue;
    const std::string path = folder + "/" + name;
    if (const std::optional<FileStamp> stamp = StampOfRegularFile(path)) {
      return OverridePicture(id, path, *stamp);
    }
  }
  g_overrideFiles.erase(id);
  return BuiltInPicture(id);
}

}  // namespace

std::shared_ptr<const Image> SharedResourceBitmap(int id) {
  std::shared_ptr<const Image> picture = LookUpPicture(id);
  if (t_pictureUses != nullptr) {
    const auto seen = std::find_if(t_pictureUses->begin(), t_pictureUses->end(),
                                   [id](const auto& use) { return use.first == id; });
    if (seen == t_pictureUses->end()) {
      t_pictureUses->emplace_back(id, picture);
    } else if (seen->second != picture) {
      // Changed within one read: no later lookup can give both.
      seen->second = nullptr;
    }
  }
  return picture;
}

PictureLookupScope::PictureLookupScope() {
  if (t_lookupScopes++ == 0) t_foldersSeen.clear();
}

PictureLookupScope::~PictureLookupScope() {
  --t_lookupScopes;
}

void SetPictureUseLog(PictureUses* log) {
  t_pictureUses = log;
}

bool PicturesStillTheSame(const PictureUses& uses) {
  for (const auto& [id, picture] : uses) {
    if (picture == nullptr || SharedResourceBitmap(id) != picture) return false;
  }
  return true;
}

Image LoadResourceBitmap(int id) {
  return *SharedResourceBitmap(id);
}

void SetPictureOverrideFolder(const std::string& folder) {
  SetPictureOverrideFolders(folder.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{folder});
}

void SetPictureOverrideFolders(const std::vector<std::string>& folders) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_overrideFolders = folders;
  g_overrideFiles.clear();
}

std::string PictureOverrideFolder() {
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::vector<std::string>& folders = ResolvedOverrideFolders();
  return folders.empty() ? std::string() : folders.front();
}

std::vector<std::string> PictureOverrideFolders() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return ResolvedOverrideFolders();
}

}  // namespace velmora
