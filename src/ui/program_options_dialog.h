// The "Program options" dialog: the toolkit's controls driven by an
// OptionsDialogFlow (view/options_dialog_flow.h), which decides what they
// start with, how the dependent ones follow, what Default and OK do; the
// dialog also picks and tries a sound file.
// The caller reads the file back afterwards (LoadSettings).
//
// Ownership: its controls are child widgets; a sound started with the play
// button belongs to the application and outlives the dialog.
// Thread-safety: user-interface thread only.
// Failure behaviour: a sound that cannot be played plays nothing; when the
// settings file cannot be written, OK tells the user which file and why and
// the dialog stays open (the file keeps what it could keep of the old
// contents); Cancel and closing write nothing.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <functional>
#include <string>

#include "ui/sound_player.h"
#include "view/options_dialog_flow.h"
#include "view/options_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace velmora {

// Plays the WAV file at `path` in the background and returns at once; a new
// sound replaces one still playing. Missing, unreadable or non-sound files,
// and a machine without an audio device, play nothing (the result says why).
SoundOutcome PlaySoundFileInBackground(const std::string& path);

class CProgramOptions : public QDialog, private OptionsControls {
  Q_OBJECT

 public:
  // Asks for a sound file; an empty answer means cancelled.
  using FileChooser = std::function<QString(QWidget* parent)>;
  // Plays the resolved sound file path.
  using SoundPlayer = std::function<void(const std::string& path)>;
  // Shows the text of a failed save to the user; returns once it was seen.
  using SaveFailureWarning = std::function<void(QWidget* parent, const QString& text)>;

  explicit CProgramOptions(QWidget* parent = nullptr);
  ~CProgramOptions() override;

  // Replace the file dialog and the sound output (tests).
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SetSoundPlayer(SoundPlayer player) { playSound_ = std::move(player); }
  // Replace the message box of a failed save (tests).
  void SetSaveFailureWarning(SaveFailureWarning warn) { warnOfFailedSave_ = std::move(warn); }

  QCheckBox* alwaysOnTopBox() const { return alwaysOnTopBox_; }
  QCheckBox* alwaysHintBox() const { return alwaysHintBox_; }
  QCheckBox* minimizeToTrayBox() const { return minimizeToTrayBox_; }
  QCheckBox* alwaysPlayAgainBox() const { return alwaysPlayAgainBox_; }
  QComboBox* playTimeList() const { return playTimeList_; }
  QCheckBox* soundOnStartBox() const { return soundOnStartBox_; }
  QLineEdit* soundFileEdit() const { return soundFileEdit_; }
  QPushButton* playButton() const { return playButton_; }
  QPushButton* browseButton() const { return browseButton_; }
  QGroupBox* speedGroup() const { return speedGroup_; }
  QSlider* speedSlider() const { return speedSlider_; }
  QComboBox* replayList() const { return replayList_; }
  QPushButton* okButton() const { return okButton_; }
  QPushButton* defaultButton() const { return defaultButton_; }
  QPushButton* cancelButton() const { return cancelButton_; }

  // The replay list's selected index; -1 when the user has typed into its
  // field instead of choosing an item (or nothing is selected).
  int ReplayIndex() const override;

 public slots:
  // "Play sound on startup" clicked: the sound-file field and its two buttons
  // follow the box.
  void OnSoundOnStartClicked();
  // "Always play again" clicked: the play-time list follows the box; unticking
  // it selects "Never Stop".
  void OnPlayAgainClicked();
  // A play time chosen: choosing a limit implies playing on.
  void OnPlayTimeSelected();
  void OnSpeedMoved();
  void OnBrowse();
  void OnPlay();
  // Fills every control with the defaults; writes nothing.
  void OnDefault();
  // OK: writes the settings file, raises g_settingsChanged, closes; when the
  // file cannot be written, warns and stays open instead.
  void accept() override;

 private:
  void BuildControls();
  void InitDialog();

  // --- OptionsControls -------------------------------------------------------
  void ReadTicksAndSoundFile(OptionsForm& form) override;
  void ShowTicksAndSoundFile(const OptionsForm& form) override;
  int PlayTimeIndex() const override;
  void SelectPlayTime(int index) override;
  void SelectReplay(int index) override;
  int SpeedPosition() const override;
  void SetSpeedPosition(int speed) override;
  void ShowSpeedLabel(const std::string& text) override;
  void EnableSoundControls(bool enabled) override;
  void EnablePlayTimeList(bool enabled) override;

  // Dialog units of the template into pixels of this dialog's font.
  QRect DialogRect(int x, int y, int width, int height) const;

  QGroupBox* speedGroup_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QPushButton* playButton_ = nullptr;
  QSlider* speedSlider_ = nullptr;
  QComboBox* playTimeList_ = nullptr;
  QCheckBox* alwaysOnTopBox_ = nullptr;
  QCheckBox* alwaysHintBox_ = nullptr;
  QCheckBox* minimizeToTrayBox_ = nullptr;
  QCheckBox* alwaysPlayAgainBox_ = nullptr;
  QCheckBox* soundOnStartBox_ = nullptr;
  QLineEdit* soundFileEdit_ = nullptr;
  QComboBox* replayList_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;

  OptionsDialogFlow flow_{*this};
  // The user has typed into the replay list's field since an item was chosen.
  bool replayTyped_ = false;

  int baseUnitX_ = 6;
  int baseUnitY_ = 13;
  FileChooser chooseFile_;
  SoundPlayer playSound_;
  SaveFailureWarning warnOfFailedSave_;
};

// Runs the dialog modally over `parent`; true when it ended with OK (the
// settings file has then been written). The caller reloads the settings and
// applies AlwaysOnTop.
bool RunProgramOptions(QWidget* parent);

}  // namespace velmora
