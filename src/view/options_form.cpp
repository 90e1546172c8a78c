#include "view/options_form.h"

#include "engine/engine_state.h"
#include "settings/config.h"

namespace velmora {

std::string SpeedLabelText(int speed) {
  return "Play Speed        " + std::to_string(speed) + "  ";
}

std::string SaveFailureMessage(const std::string& path, const std::string& why) {
  return "The options could not be saved: the settings file\n" + path + "\ncould not be written (" +
         why + ").\n\nThe settings in use stay as they were.";
}

OptionsForm OptionsForm::From(const Settings& settings) {
  OptionsForm form;
  form.always_on_top = settings.AlwaysOnTop;
  form.always_hint = settings.AlwaysHint;
  form.minimize_to_tray = settings.MinimizeToTray;
  form.always_play_again = settings.AlwaysPlayAgain;
  form.sound_on_start = settings.PlaySoundOnStart;
  form.sound_file = settings.SoundFile;
  const auto listed = [](int index, int count) { return index >= 0 && index < count ? index : -1; };
  form.play_time = listed(settings.PlayTime, static_cast<int>(kPlayTimeItems.size()));
  form.replay = listed(settings.ReplayLevels, static_cast<int>(kReplayItems.size()));
  form.speed = settings.PlaySpeed < 1 || settings.PlaySpeed > kSlowestPlaySpeed
                   ? kFastestPlaySpeed
                   : settings.PlaySpeed;
  return form;
}

void OptionsForm::SetAlwaysPlayAgain(bool on) {
  if (always_play_again && !on) play_time = kPlayTimeNeverStop;
  always_play_again = on;
}

void OptionsForm::SelectPlayTime(int index) {
  play_time = index;
  always_play_again = true;
}

void OptionsForm::Reset() {
  always_hint = true;
  minimize_to_tray = false;
  always_on_top = true;
  always_play_again = true;
  sound_on_start = false;
  sound_file = kDefaultSoundFile;
  play_time = kPlayTimeNeverStop;
  replay = 0;
  speed = kFastestPlaySpeed;
}

Settings OptionsForm::ToSettings() const {
  Settings values;
  values.PlaySpeed = speed;
  values.AlwaysHint = always_hint;
  values.MinimizeToTray = minimize_to_tray;
  values.AlwaysOnTop = always_on_top;
  values.AlwaysPlayAgain = always_play_again;
  values.PlayTime = play_time;
  values.PlaySoundOnStart = sound_on_start;
  values.SoundFile = sound_file;
  values.ReplayLevels = replay;
  return values;
}

bool OptionsForm::Save(std::string* failure) const {
  CConfig config;
  std::string why;
  if (!SaveSettings(ToSettings(), config, &why)) {
    if (failure != nullptr) *failure = SaveFailureMessage(config.path(), why);
    return false;
  }
  g_settingsChanged = true;
  return true;
}

}  // namespace velmora
