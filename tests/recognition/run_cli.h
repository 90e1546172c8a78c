// Runs the built velmora-cli with arguments and collects what it said.
#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

CliRun RunCli(const std::vector<std::string>& args);

// A fresh folder under the system's temporary folder, removed with the
// object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A settings file in `folder` with only "replaylevels" set.
std::string WriteReplaySettings(const TempFolder& folder, int replay_levels);

}  // namespace velmora::testing
