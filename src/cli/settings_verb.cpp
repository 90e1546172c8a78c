// velmora-cli settings [--file FILE]: the settings the assistant would run
// with, as one JSON object, so users and tests can see what a file means.
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/settings_load.h"
#include "cli/verbs.h"
#include "settings/settings.h"
#include "settings/settings_path.h"

namespace velmora::cli {
namespace {

constexpr const char* kUsage = "usage: velmora-cli settings [--file FILE]\n";

}  // namespace

int RunSettingsVerb(const Args& args) {
  std::string path;
  bool have_file = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (args[i] == "--file" && i + 1 < args.size() && !have_file && !args[i + 1].empty()) {
      path = args[++i];
      have_file = true;
      continue;
    }
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!have_file) path = SettingsFilePath();
  // A missing file is what the assistant runs on before the first save.
  if (!LoadNamedSettingsFile("settings", path, MissingFile::kDefaults)) return 2;
  const Settings& s = g_settings;
  nlohmann::ordered_json out;
  out["path"] = path;
  out["PlaySpeed"] = s.PlaySpeed;
  out["AlwaysHint"] = s.AlwaysHint;
  out["MinimizeToTray"] = s.MinimizeToTray;
  out["AlwaysOnTop"] = s.AlwaysOnTop;
  out["AlwaysPlayAgain"] = s.AlwaysPlayAgain;
  out["PlayTime"] = s.PlayTime;
  out["PlaySoundOnStart"] = s.PlaySoundOnStart;
  out["SoundFile"] = s.SoundFile;
  out["ReplayLevels"] = s.ReplayLevels;
  // The file may hold any bytes; invalid UTF-8 is shown as U+FFFD rather than
  // ending the program.
  const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace velmora::cli
