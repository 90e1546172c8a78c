#include "ui/companion.h"

#include <QUrl>

#include "ui/bug_report_dialog.h"
#include "ui/page_opener.h"

namespace velmora {

std::string GamePageAddress() {
  const CompanionPage page = GamePage();
  if (!page.local_file || page.target.empty()) return page.target;
  return QUrl::fromLocalFile(QString::fromStdString(page.target)).toString().toStdString();
}

bool OpenCompanionPage(const CompanionPage& page) {
  return page.local_file ? OpenLocalFile(page.target) : OpenAddress(page.target);
}

void BugReport(const GameScreen* screen, QWidget* parent) {
  CBugReportDlg dialog(screen, parent);
  dialog.exec();
}

}  // namespace velmora
