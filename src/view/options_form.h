// The "Program options" dialog's values and rules, free of any toolkit: what
// the controls start with, how the dependent controls follow the others,
// what Default puts in them, and what OK writes. Each window binds its
// controls to one form and asks it what to enable and show.
//
// Ownership: the form is a value owned by its dialog.
// Thread-safety: user-interface thread only (reads and writes g_settings'
// companions g_settingsChanged and the settings file).
// Failure behaviour: when the settings file cannot be written, Save says
// which file and why, and g_settingsChanged stays as it was; the file keeps
// what it could keep of the old contents.
#pragma once

#include <array>
#include <string>

#include "settings/settings.h"

namespace velmora {

inline constexpr const char* kProgramOptionsCaption = "Program options";

// The play-time list: one item per limit, then "Never Stop" at
// kPlayTimeNeverStop.
inline constexpr std::array<const char*, 7> kPlayTimeItems = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};
static_assert(kPlayTimeItems.size() == kPlayTimeLimitHours.size() + 1);
static_assert(kPlayTimeNeverStop == static_cast<int>(kPlayTimeLimitHours.size()));
inline constexpr std::array<const char*, 3> kReplayItems = {
    "Replay after losses", "Replay until 3 stars", "Replay always"};
inline constexpr const char* kDefaultSoundFile = "Tarnwick.wav";

// "Play Speed        %d  " filled with `speed`: the speed group's title.
std::string SpeedLabelText(int speed);

// What OK shows when the settings file `path` could not be written for the
// reason `why`.
std::string SaveFailureMessage(const std::string& path, const std::string& why);

struct OptionsForm {
  bool always_on_top = false;
  bool always_hint = false;
  bool minimize_to_tray = false;
  bool always_play_again = false;
  bool sound_on_start = false;
  std::string sound_file;
  // Indexes into kPlayTimeItems and kReplayItems; -1: nothing selected (a
  // stored value out of range, or text typed into the replay field).
  int play_time = -1;
  int replay = -1;
  int speed = kFastestPlaySpeed;

  // The form for `settings`; a play speed outside 1..kSlowestPlaySpeed shows
  // as the fastest.
  static OptionsForm From(const Settings& settings);

  // The sound file's field and its play and browse buttons follow "Play
  // sound on startup".
  bool SoundControlsEnabled() const { return sound_on_start; }
  // The play-time list follows "Always play again".
  bool PlayTimeEnabled() const { return always_play_again; }

  // "Always play again" is now `on`; unticking it selects "Never Stop".
  void SetAlwaysPlayAgain(bool on);
  // A play time chosen from the list: choosing a limit implies playing on.
  void SelectPlayTime(int index);
  // Default: every control to the program's defaults; writes nothing.
  void Reset();

  // What OK writes: the nine values, the others the defaults.
  Settings ToSettings() const;
  // OK: writes ToSettings to the settings file (in SaveSettings' order) and
  // raises g_settingsChanged. False when the file could not be written;
  // `failure` (when given) is then the text to show the user.
  bool Save(std::string* failure) const;
};

}  // namespace velmora
