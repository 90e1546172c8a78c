// What the "Program options" dialog does when it opens and at each click,
// over the controls each window binds: the order in which the controls are
// read and filled, so that both windows follow the form's rules alike.
//
// Ownership: the flow keeps the controls by reference (they must outlive it)
// and owns its form.
// Thread-safety: user-interface thread only (reads and writes g_settings).
// Failure behaviour: a settings file that cannot be written makes OnOk false
// with the text to show; nothing else fails.
#pragma once

#include <string>

#include "view/options_form.h"

namespace velmora {

// The dialog's controls as a window binds them.
class OptionsControls {
 public:
  virtual ~OptionsControls() = default;

  // The five tick boxes and the sound file's field into `form`, and back.
  virtual void ReadTicksAndSoundFile(OptionsForm& form) = 0;
  virtual void ShowTicksAndSoundFile(const OptionsForm& form) = 0;
  // The play-time list's selected index; -1 when nothing is selected.
  virtual int PlayTimeIndex() const = 0;
  // Selects `index`, or nothing when the list has no such item.
  virtual void SelectPlayTime(int index) = 0;
  // The replay list's selected index; -1 when the user has typed into its
  // field since choosing an item, or nothing is selected.
  virtual int ReplayIndex() const = 0;
  // Selects `index` (nothing when the list has no such item); typed text
  // counts no more.
  virtual void SelectReplay(int index) = 0;
  virtual int SpeedPosition() const = 0;
  virtual void SetSpeedPosition(int speed) = 0;
  virtual void ShowSpeedLabel(const std::string& text) = 0;
  // The sound file's field and its play and browse buttons.
  virtual void EnableSoundControls(bool enabled) = 0;
  virtual void EnablePlayTimeList(bool enabled) = 0;
};

class OptionsDialogFlow {
 public:
  explicit OptionsDialogFlow(OptionsControls& controls) : controls_(controls) {}

  // The dialog opens: the controls from the settings in use, whose play
  // speed takes the repaired value as well.
  void Open();
  // "Play sound on startup" clicked: the sound controls follow the box.
  void OnSoundOnStartClicked();
  // "Always play again" clicked: the play-time list follows the box;
  // unticking it selects "Never Stop".
  void OnPlayAgainClicked();
  // A play time chosen: choosing a limit implies playing on.
  void OnPlayTimeSelected();
  // The slider moved: the speed group's title follows it.
  void OnSpeedMoved();
  // A sound file chosen with the file chooser goes into its field.
  void OnSoundFileChosen(const std::string& path);
  // The file the play button sounds; empty when the field is.
  std::string SoundToPlay();
  // Default: every control to the program's defaults; writes nothing.
  void OnDefault();
  // OK: writes what the controls show to the settings file. False when it
  // could not be written; `failure` is then the text to show, and the
  // dialog stays open so the user can try again or cancel.
  bool OnOk(std::string* failure);

  const OptionsForm& form() const { return form_; }

 private:
  // Every control from the form, and the controls that follow others.
  void ShowForm();

  OptionsControls& controls_;
  OptionsForm form_;
};

}  // namespace velmora
