#include "ui/bug_report_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "view/build_settings.h"
#include "view/diagnostic_bundle.h"

namespace velmora {
namespace {

int g_openBugReportDialogs = 0;

QString AskForFolder(QWidget* parent) {
  return QFileDialog::getExistingDirectory(
      parent, "Choose a folder for the report",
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
  auto* intro = new QLabel(
      QString("Velmora sends nothing by itself. Describe what went wrong, save a report "
              "folder, and attach its files to your message to %1 (%2).")
          .arg(QString::fromUtf8(build::kSupportEmail), QString::fromUtf8(build::kSupportUrl)),
      this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  layout->addWidget(new QLabel("What happened?", this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName("description");
  layout->addWidget(description_);

  auto* contents = new QLabel(
      "The report folder holds the settings file, the program version, what the assistant "
      "last read from the game, and the last picture of the game window with what it "
      "recognised drawn on a copy.",
      this);
  contents->setWordWrap(true);
  layout->addWidget(contents);

  result_ = new QLabel(this);
  result_->setObjectName("result");
  result_->setWordWrap(true);
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(result_);

  auto* buttons = new QDialogButtonBox(this);
  save_ = buttons->addButton("Save report...", QDialogButtonBox::ActionRole);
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
  const DiagnosticBundleResult bundle = WriteDiagnosticBundle(
      parent.toStdString(), screen_, description_->toPlainText().toStdString());
  if (bundle.folder.empty()) {
    result_->setText(QString("The report could not be saved in %1.").arg(parent));
    return;
  }
  lastFolder_ = QString::fromStdString(bundle.folder);
  if (bundle.ok()) {
    result_->setText(QString("Report saved in %1.").arg(lastFolder_));
    return;
  }
  QStringList failed;
  for (const std::string& name : bundle.failed) failed << QString::fromStdString(name);
  result_->setText(QString("Report saved in %1, without %2.").arg(lastFolder_, failed.join(", ")));
}

}  // namespace velmora
