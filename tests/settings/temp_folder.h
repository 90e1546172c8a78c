// A fresh folder for one test, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/fresh_folder.h"
#include "util/utf8_path.h"

namespace velmora::testing {

class TempFolder {
 public:
  TempFolder() : path_(MakeFreshFolder("velmora-settings")) {
    if (path_.empty()) ADD_FAILURE() << "no temporary folder could be made";
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(PathFromUtf8(path_), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(PathFromUtf8(path_), ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` (which may hold '/') inside, with the platform's own
  // separators, as the program builds its paths.
  std::string File(const std::string& name) const {
    return Utf8FromPath((PathFromUtf8(path_) / PathFromUtf8(name)).make_preferred());
  }

  // Every entry of the folder, hidden ones included, sorted.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(path_))) {
      names.push_back(Utf8FromPath(entry.path().filename()));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(PathFromUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace velmora::testing
