#include "ui/companion.h"

#include <QUrl>

#include "ui/bug_report_dialog.h"
#include "ui/page_opener.h"
#include "util/data_dirs.h"
#include "view/build_settings.h"

namespace velmora {

std::string ManualPath() {
  return FindShippedFile(kManualFile);
}

std::string GamePageAddress() {
  const std::string configured = build::kGamePageUrl;
  if (!configured.empty()) return configured;
  const std::string practice = FindShippedFile(kPracticeGameFile);
  if (practice.empty()) return std::string();
  return QUrl::fromLocalFile(QString::fromStdString(practice)).toString().toStdString();
}

void HelpFile() {
  OpenLocalFile(ManualPath());
}

void Forum() {
  OpenAddress(build::kWebsiteUrl);
}

void RequestAFeature() {
  OpenAddress(build::kFeatureRequestUrl);
}

void OpenGamePage() {
  OpenAddress(GamePageAddress());
}

void BugReport(const GameScreen* screen, QWidget* parent) {
  CBugReportDlg dialog(screen, parent);
  dialog.exec();
}

}  // namespace velmora
