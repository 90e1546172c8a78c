// velmora-cli paths: where this program finds its files (settings, pictures,
// practice game, manual, start-up sound), as one JSON object, so a user can
// tell a build from an installation and tests can check an installed copy.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/verbs.h"
#include "imaging/bitmap_ops.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "settings/sound_path.h"
#include "util/data_dirs.h"
#include "util/program_folder.h"

namespace velmora::cli {
namespace {

constexpr const char* kUsage = "usage: velmora-cli paths\n";

}  // namespace

int RunPathsVerb(const Args& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string program = ProgramFolder();
  const std::string settings = SettingsFilePath();
  LoadSettings(settings);
  nlohmann::ordered_json out;
  out["program"] = program;
  out["installed"] = RunsInstalled(program);
  out["settings"] = settings;
  out["pictures"] = PictureOverrideFolders();
  out["cut_writes_to"] = ChoosePictureWriteFolder(program, UserDataFolder());
  out["practice_game"] = FindShippedFile(kPracticeGameFile);
  out["manual"] = FindShippedFile(kManualFile);
  out["start_up_sound"] = FindSoundFile(g_settings.SoundFile);
  // Paths may hold any bytes; invalid UTF-8 is shown as U+FFFD rather than
  // ending the program.
  const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace velmora::cli
