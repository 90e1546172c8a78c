// The "Send Bug Report" dialog: the user describes the problem and saves a
// diagnostic bundle (view/bug_report.h) into a folder of their choice,
// to attach to a report by hand. Nothing is sent anywhere.
//
// Ownership: keeps the screen reader by pointer (it must outlive the dialog).
// Thread-safety: user-interface thread only.
// Failure behaviour: a cancelled folder choice saves nothing; a bundle that
// cannot be written completely says so in the dialog.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

#include "view/bug_report.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmora {

class GameScreen;

// True while a bug-report dialog exists; the main window's monitoring pauses
// meanwhile.
bool IsBugReportDialogOpen();

class CBugReportDlg : public QDialog {
  Q_OBJECT

 public:
  // Asks the user for a folder; an empty answer means cancelled.
  using FolderChooser = std::function<QString(QWidget* parent)>;

  // `screen` may be null (no reader): the bundle then has no annotation.
  explicit CBugReportDlg(const GameScreen* screen, QWidget* parent = nullptr);
  ~CBugReportDlg() override;

  // Replaces the folder dialog (tests).
  void SetFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }

  QPlainTextEdit* descriptionEdit() const { return description_; }
  QPushButton* saveButton() const { return save_; }
  QLabel* resultLabel() const { return result_; }
  // The folder of the last bundle saved; empty before one is.
  const QString& lastBundleFolder() const { return lastFolder_; }

 public slots:
  // Asks for a folder and writes the bundle into a new folder inside it.
  void SaveReport();

 private:
  const GameScreen* screen_;
  FolderChooser chooseFolder_;
  QPlainTextEdit* description_ = nullptr;
  QPushButton* save_ = nullptr;
  QLabel* result_ = nullptr;
  QString lastFolder_;
};

}  // namespace velmora
