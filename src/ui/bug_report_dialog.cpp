#include "ui/bug_report_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "view/bug_report.h"

namespace velmora {
namespace {

int g_openBugReportDialogs = 0;

QString AskForFolder(QWidget* parent) {
  return QFileDialog::getExistingDirectory(
      parent, kBugReportFolderCaption,
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

}  // namespace

bool IsBugReportDialogOpen() {
  return g_openBugReportDialogs > 0;
}

CBugReportDlg::CBugReportDlg(const GameScreen* screen, QWidget* parent)
    : QDialog(parent), screen_(screen), chooseFolder_(AskForFolder) {
  ++g_openBugReportDialogs;
  setWindowTitle(kBugReportTitle);

  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QString::fromStdString(BugReportIntro()), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  layout->addWidget(new QLabel(kBugReportQuestion, this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName("description");
  layout->addWidget(description_);

  auto* contents = new QLabel(kBugReportContents, this);
  contents->setWordWrap(true);
  layout->addWidget(contents);

  result_ = new QLabel(this);
  result_->setObjectName("result");
  result_->setWordWrap(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(result_);

  auto* buttons = new QDialogButtonBox(this);
  save_ = buttons->addButton(kBugReportSaveButton, QDialogButtonBox::ActionRole);
  save_->setObjectName("save");
  QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
  layout->addWidget(buttons);
  connect(save_, &QPushButton::clicked, this, &CBugReportDlg::SaveReport);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(440, 340);
}

CBugReportDlg::~CBugReportDlg() {
  --g_openBugReportDialogs;
}

void CBugReportDlg::SaveReport() {
  const QString parent = chooseFolder_ ? chooseFolder_(this) : QString();
  if (parent.isEmpty()) return;
  const BugReportSaved saved =
      SaveBugReport(parent.toStdString(), screen_, description_->toPlainText().toStdString());
  if (!saved.folder.empty()) lastFolder_ = QString::fromStdString(saved.folder);
  result_->setText(QString::fromStdString(saved.message));
}

}  // namespace velmora
