// The user's settings record and its loading from and saving to the settings
// file. g_settings belongs to the process and is read and written on the
// user-interface thread only. Failures are quiet: a missing or damaged file
// loads as defaults key by key; a failed save leaves the old file in place.
#pragma once

#include <array>
#include <string>

#include "settings/config.h"

namespace velmora {

// PlaySpeed runs from the fastest to the slowest speed; a play step takes
// PlaySpeed x 301 ms.
inline constexpr int kFastestPlaySpeed = 5;
inline constexpr int kSlowestPlaySpeed = 10;
// PlayTime 0 to 5 stops automatic play after that many hours;
// kPlayTimeNeverStop sets no limit.
inline constexpr std::array<int, 6> kPlayTimeLimitHours = {1, 2, 4, 8, 16, 24};
inline constexpr int kPlayTimeNeverStop = 6;

struct Settings {
  int PlaySpeed = kFastestPlaySpeed;  // kFastestPlaySpeed to kSlowestPlaySpeed
  bool AlwaysHint = true;
  bool MinimizeToTray = false;
  bool AlwaysOnTop = true;
  bool AlwaysPlayAgain = true;
  int PlayTime = kPlayTimeNeverStop;  // an index of kPlayTimeLimitHours, or never stop
  bool PlaySoundOnStart = false;
  std::string SoundFile = "Tarnwick.wav";
  int ReplayLevels = 0;  // 0 after losses, 1 until three stars, 2 always

  bool operator==(const Settings&) const = default;
};

// The settings in use; the defaults until the first LoadSettings.
extern Settings g_settings;

// The settings stored in the file, with the defaults for missing keys, a
// PlaySpeed outside 5..10 read as 5, and AlwaysPlayAgain forced on when a play
// time limit (PlayTime below 6) is chosen. PlayTime and ReplayLevels are kept
// as stored, even out of range.
Settings ReadSettings(const CConfig& config);

// What LoadSettings found at the path. Whatever it found, g_settings is set:
// anything but kRead gives the defaults, as a first run without a file does.
enum class SettingsFileState {
  kRead,        // a regular file, read
  kMissing,     // nothing there (or its folder is missing)
  kNotRegular,  // a folder, pipe or device: never read
  kUnreadable,  // a file that could not be opened or read
};

// g_settings = ReadSettings of the settings file (SettingsFilePath), or of the
// given file; returns what was found there. Callers that were given the file
// by a person refuse a folder or an unreadable file instead of running on
// defaults the person did not ask for.
SettingsFileState LoadSettings();
SettingsFileState LoadSettings(const std::string& path);

// Writes the nine keys one by one in a fixed order, so a new file holds the
// sections SPEED, GENERAL, AUTO-PLAY, SOUND, GAME in that order; other keys and
// lines of the file stay. True when every key was written; otherwise `why`
// (when given) says for a person why the first key that failed was not
// written (the file itself is config.path()).
bool SaveSettings(const Settings& values, CConfig& config, std::string* why = nullptr);
bool SaveSettings(const Settings& values);
bool SaveSettings(const Settings& values, const std::string& path);

}  // namespace velmora
