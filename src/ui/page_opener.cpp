#include "ui/page_opener.h"

#include <QDesktopServices>
#include <utility>

namespace velmora {
namespace {

PageOpenerFunction& TestOpener() {
  static PageOpenerFunction opener;
  return opener;
}

bool Open(const QUrl& url) {
  if (!url.isValid() || url.isEmpty()) return false;
  if (TestOpener()) return TestOpener()(url);
  return QDesktopServices::openUrl(url);
}

}  // namespace

bool OpenAddress(const std::string& address) {
  if (address.empty()) return false;
  return Open(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

bool OpenLocalFile(const std::string& path) {
  if (path.empty()) return false;
  return Open(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void SetPageOpenerForTesting(PageOpenerFunction opener) {
  TestOpener() = std::move(opener);
}

}  // namespace velmora
