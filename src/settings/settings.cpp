#include "settings/settings.h"

#include "settings/file_io.h"

namespace velmora {

Settings g_settings;

namespace {

constexpr const char* kSpeed = "SPEED";
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kAutoPlay = "AUTO-PLAY";
constexpr const char* kSound = "SOUND";
constexpr const char* kGame = "GAME";

// The colons belong to the key names; files written by earlier versions use
// them, and "replaylevels" never had one.
constexpr const char* kPlaySpeed = "PlaySpeed:";
constexpr const char* kAlwaysHint = "AlwaysHint:";
constexpr const char* kMinimizeToTray = "MinimizeToTray:";
constexpr const char* kAlwaysOnTop = "AlwaysOnTop:";
constexpr const char* kAlwaysPlayAgain = "AlwaysPlayAgain:";
constexpr const char* kPlayTime = "PlayTime:";
constexpr const char* kPlaySoundOnStart = "PlaySoundOnStart2:";
constexpr const char* kSoundFile = "SoundFile:";
constexpr const char* kReplayLevels = "replaylevels";

}  // namespace

Settings ReadSettings(const CConfig& config) {
  const Settings defaults;
  Settings s;
  s.PlaySpeed = config.GetInt(kSpeed, kPlaySpeed, defaults.PlaySpeed);
  s.AlwaysHint = config.GetInt(kGeneral, kAlwaysHint, defaults.AlwaysHint) != 0;
  s.MinimizeToTray = config.GetInt(kGeneral, kMinimizeToTray, defaults.MinimizeToTray) != 0;
  s.AlwaysOnTop = config.GetInt(kGeneral, kAlwaysOnTop, defaults.AlwaysOnTop) != 0;
  s.AlwaysPlayAgain = config.GetInt(kAutoPlay, kAlwaysPlayAgain, defaults.AlwaysPlayAgain) != 0;
  s.PlayTime = config.GetInt(kAutoPlay, kPlayTime, defaults.PlayTime);
  s.PlaySoundOnStart = config.GetInt(kSound, kPlaySoundOnStart, defaults.PlaySoundOnStart) != 0;
  s.SoundFile = config.GetString(kSound, kSoundFile, defaults.SoundFile);
  s.ReplayLevels = config.GetInt(kGame, kReplayLevels, defaults.ReplayLevels);
  if (s.PlaySpeed < kFastestPlaySpeed || s.PlaySpeed > kSlowestPlaySpeed) {
    s.PlaySpeed = kFastestPlaySpeed;
  }
  // A play time limit only makes sense if play goes on until it is reached.
  if (s.PlayTime < kPlayTimeNeverStop) s.AlwaysPlayAgain = true;
  return s;
}

SettingsFileState LoadSettings() {
  return LoadSettings(CConfig().path());
}

SettingsFileState LoadSettings(const std::string& path) {
  // The keys are read one by one below; this read only tells what is there.
  const FileRead::State found = ReadFileLimited(path, kSettingsFileSizeLimit).state;
  g_settings = ReadSettings(CConfig(path));
  switch (found) {
    case FileRead::State::kRead:
      return SettingsFileState::kRead;
    case FileRead::State::kNotRegular:
      return SettingsFileState::kNotRegular;
    case FileRead::State::kUnreadable:
      return SettingsFileState::kUnreadable;
    case FileRead::State::kMissing:
      break;
  }
  return SettingsFileState::kMissing;
}

bool SaveSettings(const Settings& values, CConfig& config, std::string* why) {
  // Every key is written even after a failure, so that as much as possible of
  // the user's choice is kept; the first failure is the one reported.
  std::string first_why;
  bool ok = true;
  const auto wrote = [&](bool written, const std::string& key_why) {
    if (!written && ok) first_why = key_why;
    ok = written && ok;
  };
  std::string w;
  wrote(config.WriteInt(kSpeed, kPlaySpeed, values.PlaySpeed, &w), w);
  wrote(config.WriteInt(kGeneral, kAlwaysHint, values.AlwaysHint ? 1 : 0, &w), w);
  wrote(config.WriteInt(kGeneral, kMinimizeToTray, values.MinimizeToTray ? 1 : 0, &w), w);
  wrote(config.WriteInt(kGeneral, kAlwaysOnTop, values.AlwaysOnTop ? 1 : 0, &w), w);
  wrote(config.WriteInt(kAutoPlay, kAlwaysPlayAgain, values.AlwaysPlayAgain ? 1 : 0, &w), w);
  wrote(config.WriteInt(kAutoPlay, kPlayTime, values.PlayTime, &w), w);
  wrote(config.WriteInt(kSound, kPlaySoundOnStart, values.PlaySoundOnStart ? 1 : 0, &w), w);
  wrote(config.WriteString(kSound, kSoundFile, values.SoundFile, &w), w);
  wrote(config.WriteInt(kGame, kReplayLevels, values.ReplayLevels, &w), w);
  if (!ok && why != nullptr) *why = first_why;
  return ok;
}

bool SaveSettings(const Settings& values) {
  CConfig config;
  return SaveSettings(values, config);
}

bool SaveSettings(const Settings& values, const std::string& path) {
  CConfig config(path);
  return SaveSettings(values, config);
}

}  // namespace velmora
