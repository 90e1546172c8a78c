#include "dialogs/dialog_test_support.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine_state.h"
#include "settings/settings.h"
#include "settings/settings_path.h"
#include "support/process_state_guard.h"
#include "ui/page_opener.h"

namespace velmora::testing {

std::vector<DialogSuite>& DialogSuites() {
  static std::vector<DialogSuite> suites;
  return suites;
}

SettingsSandbox::SettingsSandbox() {
  // QTest has no listener for every case; the suites' init() builds a
  // sandbox, so the process-state guard's reset runs here.
  ResetProcessState();
  SetSettingsFilePathForProcess(SettingsFile());
}

SettingsSandbox::~SettingsSandbox() {
  SetSettingsFilePathForProcess("");
  g_settings = Settings{};
  g_settingsChanged = false;
}

std::string SettingsSandbox::SettingsFile() const {
  return (dir_.path() + "/Tarnwick.ini").toStdString();
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

void WhenModalShown(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}

OpenedPages::OpenedPages() : urls_(std::make_shared<std::vector<QUrl>>()) {
  auto urls = urls_;
  SetPageOpenerForTesting([urls](const QUrl& url) {
    urls->push_back(url);
    return true;
  });
}

OpenedPages::~OpenedPages() {
  SetPageOpenerForTesting(nullptr);
}

}  // namespace velmora::testing
