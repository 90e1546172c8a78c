#include "view/options_dialog_flow.h"

#include "settings/settings.h"
#include "settings/sound_path.h"

namespace velmora {

void OptionsDialogFlow::Open() {
  form_ = OptionsForm::From(g_settings);
  g_settings.PlaySpeed = form_.speed;
  ShowForm();
}

void OptionsDialogFlow::ShowForm() {
  controls_.SelectPlayTime(form_.play_time);
  controls_.SelectReplay(form_.replay);
  controls_.SetSpeedPosition(form_.speed);
  OnSpeedMoved();
  controls_.ShowTicksAndSoundFile(form_);
  OnSoundOnStartClicked();
  OnPlayAgainClicked();
}

void OptionsDialogFlow::OnSoundOnStartClicked() {
  controls_.ReadTicksAndSoundFile(form_);
  controls_.EnableSoundControls(form_.SoundControlsEnabled());
}

void OptionsDialogFlow::OnPlayAgainClicked() {
  // The form decides from the box's state before this click.
  const bool before = form_.always_play_again;
  controls_.ReadTicksAndSoundFile(form_);
  const bool now = form_.always_play_again;
  form_.always_play_again = before;
  form_.play_time = controls_.PlayTimeIndex();
  form_.SetAlwaysPlayAgain(now);
  controls_.EnablePlayTimeList(form_.PlayTimeEnabled());
  if (form_.play_time != controls_.PlayTimeIndex()) controls_.SelectPlayTime(form_.play_time);
}

void OptionsDialogFlow::OnPlayTimeSelected() {
  controls_.ReadTicksAndSoundFile(form_);
  form_.SelectPlayTime(controls_.PlayTimeIndex());
  controls_.ShowTicksAndSoundFile(form_);
}

void OptionsDialogFlow::OnSpeedMoved() {
  controls_.ShowSpeedLabel(SpeedLabelText(controls_.SpeedPosition()));
}

void OptionsDialogFlow::OnSoundFileChosen(const std::string& path) {
  // The boxes as the user left them, not as the form last saw them.
  controls_.ReadTicksAndSoundFile(form_);
  form_.sound_file = path;
  controls_.ShowTicksAndSoundFile(form_);
}

std::string OptionsDialogFlow::SoundToPlay() {
  controls_.ReadTicksAndSoundFile(form_);
  if (form_.sound_file.empty()) return std::string();
  return FindSoundFile(form_.sound_file);
}

void OptionsDialogFlow::OnDefault() {
  form_.Reset();
  ShowForm();
}

bool OptionsDialogFlow::OnOk(std::string* failure) {
  controls_.ReadTicksAndSoundFile(form_);
  form_.play_time = controls_.PlayTimeIndex();
  form_.replay = controls_.ReplayIndex();
  form_.speed = controls_.SpeedPosition();
  return form_.Save(failure);
}

}  // namespace velmora
