#include "run_cli.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fresh_folder.h"
#include "util/utf8_path.h"

namespace velmora::testing {

TempFolder::TempFolder() : path_(MakeFreshFolder("velmora-test")) {}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(PathFromUtf8(path_), ec);
}

std::string WriteReplaySettings(const TempFolder& folder, int replay_levels) {
  const std::string path = folder.Path("replay" + std::to_string(replay_levels) + ".ini");
  std::ofstream(PathFromUtf8(path), std::ios::binary)
      << "[GAME]\nreplaylevels=" << replay_levels << "\n";
  return path;
}

}  // namespace velmora::testing
