// The "Program options" dialog on Windows (template 130): the controls of the
// options form, bound to an OptionsForm that decides what they show, what
// follows what, what Default puts in and what OK writes.
//
// Ownership: a value owned by whoever runs it; the window it makes is
// destroyed when the dialog ends or the object goes.
// Thread-safety: user-interface thread only.
// Failure behaviour: a settings file that cannot be written keeps the dialog
// open with a warning naming the file; a sound that cannot be played is
// ignored; a cancelled file chooser changes nothing.
#pragma once

#include <windows.h>

#include <string>

#include "ui_win32/bound_dialog.h"
#include "view/options_dialog_flow.h"
#include "view/options_form.h"
#include "view/resource_ids.h"

namespace velmora::win32 {

inline constexpr int kOptionsDialogTemplateId = 130;

// Ends with IDOK once the settings file has been written, or IDCANCEL.
class CProgramOptionsDlg : public TemplateDialog, private OptionsControls {
 public:
  CProgramOptionsDlg();
  ~CProgramOptionsDlg() override;

 private:
  void InitDialog() override;
  INT_PTR OnDialogMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  void OnCommand(int id, int notification);
  int Selection(int list) const;
  void Select(int list, int index);
  void OnBrowse();
  void OnPlay();
  void OnOk();

  // --- OptionsControls -------------------------------------------------------
  void ReadTicksAndSoundFile(OptionsForm& form) override;
  void ShowTicksAndSoundFile(const OptionsForm& form) override;
  int PlayTimeIndex() const override;
  void SelectPlayTime(int index) override;
  int ReplayIndex() const override;
  void SelectReplay(int index) override;
  int SpeedPosition() const override;
  void SetSpeedPosition(int speed) override;
  void ShowSpeedLabel(const std::string& text) override;
  void EnableSoundControls(bool enabled) override;
  void EnablePlayTimeList(bool enabled) override;

  OptionsDialogFlow flow_{*this};
  HICON playIcon_ = nullptr;
  HICON browseIcon_ = nullptr;
  // Text typed into the replay list's field is no item of the list.
  bool replayTyped_ = false;
};

}  // namespace velmora::win32
