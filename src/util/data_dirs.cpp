#include "util/data_dirs.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "util/portable/file_system.h"
#include "util/portable/user_folders.h"
#include "util/program_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

// Relative paths from the installed executable's folder, given by the build
// from its install layout (see src/util/CMakeLists.txt).
constexpr const char* kBinToData = VELMORA_BIN_TO_DATA;
constexpr const char* kBinToDoc = VELMORA_BIN_TO_DOC;

std::string Below(const std::string& folder, const std::string& relative) {
  if (folder.empty()) return std::string();
  return Utf8FromPath((PathFromUtf8(folder) / PathFromUtf8(relative)).lexically_normal());
}

// Whether files can be made in `folder`, or `folder` itself in its parent
// when it does not exist yet.
bool CanWriteInto(const std::string& folder) {
  switch (portable::KindOfPath(folder)) {
    case portable::PathKind::kFolder:
      return portable::CanCreateFilesIn(folder);
    case portable::PathKind::kOther:
      return false;
    case portable::PathKind::kMissing:
      break;
  }
  const std::string parent = Utf8FromPath(PathFromUtf8(folder).parent_path());
  return !parent.empty() && portable::KindOfPath(parent) == portable::PathKind::kFolder &&
         portable::CanCreateFilesIn(parent);
}

}  // namespace

std::string InstalledDataFolder(const std::string& program_folder) {
  return Below(program_folder, kBinToData);
}

std::string InstalledDocFolder(const std::string& program_folder) {
  return Below(program_folder, kBinToDoc);
}

bool RunsInstalled(const std::string& program_folder) {
  const std::string data = InstalledDataFolder(program_folder);
  return !data.empty() && portable::KindOfPath(data) == portable::PathKind::kFolder;
}

std::string UserDataFolder() {
  return portable::UserDataFolder();
}

std::vector<std::string> PictureFolders(const std::string& program_folder,
                                        const std::string& user_data_folder) {
  std::vector<std::string> folders;
  if (!program_folder.empty()) folders.push_back(program_folder + "/pictures");
  if (!user_data_folder.empty()) folders.push_back(user_data_folder + "/pictures");
  return folders;
}

std::string ChoosePictureWriteFolder(const std::string& program_folder,
                                     const std::string& user_data_folder) {
  const std::string beside = program_folder.empty() ? std::string() : program_folder + "/pictures";
  // An installed program's folder belongs to the system even when the user
  // (root) could write into it.
  if (!user_data_folder.empty() && RunsInstalled(program_folder)) {
    return user_data_folder + "/pictures";
  }
  if (!beside.empty() && CanWriteInto(beside)) return beside;
  if (!user_data_folder.empty()) return user_data_folder + "/pictures";
  return beside;
}

std::vector<std::string> ShippedFileCandidates(const ShippedFile& file,
                                               const std::string& program_folder,
                                               const std::string& source_folder) {
  std::vector<std::string> candidates;
  if (!program_folder.empty()) {
    candidates.push_back(program_folder + "/" + file.relative);
    const std::string installed = file.documentation ? InstalledDocFolder(program_folder)
                                                     : InstalledDataFolder(program_folder);
    candidates.push_back(installed + "/" + file.installed_relative);
  }
  if (!source_folder.empty()) candidates.push_back(source_folder + "/" + file.relative);
  return candidates;
}

std::string FindShippedFile(const ShippedFile& file) {
  for (const std::string& candidate :
       ShippedFileCandidates(file, ProgramFolder(), SourceFolder())) {
    const std::filesystem::path path = PathFromUtf8(candidate);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      const std::filesystem::path tidy = std::filesystem::weakly_canonical(path, error);
      return error ? candidate : Utf8FromPath(tidy);
    }
  }
  return std::string();
}

std::string SourceFolder() {
  return VELMORA_SOURCE_FOLDER;
}

}  // namespace velmora
