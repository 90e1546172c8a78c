// Helpers shared by the dialog suites: the suite registry, a fresh settings
// file location per test, and a way to act on a modal dialog once it is up.
#pragma once

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace velmora::testing {

struct DialogSuite {
  const char* name;
  std::function<std::unique_ptr<QObject>()> make;
};
std::vector<DialogSuite>& DialogSuites();

// Registers a suite at static initialisation.
struct RegisterDialogSuite {
  RegisterDialogSuite(const char* name, std::function<std::unique_ptr<QObject>()> make) {
    DialogSuites().push_back({name, std::move(make)});
  }
};

// A temporary folder whose "Tarnwick.ini" is the process's settings file for
// the life of the object; built with the process-wide state reset to its start
// (ResetProcessState: the defaults in g_settings, g_settingsChanged cleared).
class SettingsSandbox {
 public:
  SettingsSandbox();
  ~SettingsSandbox();
  std::string SettingsFile() const;
  QString Folder() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

// Runs `act` on the active modal widget as soon as one is shown (checked from
// the event loop), so a test can drive a dialog that a command runs with
// exec(). `act` must close the dialog.
void WhenModalShown(std::function<void(QWidget*)> act);

// Records what the page opener was asked to open, for the life of the object.
class OpenedPages {
 public:
  OpenedPages();
  ~OpenedPages();
  const std::vector<QUrl>& urls() const { return *urls_; }

 private:
  std::shared_ptr<std::vector<QUrl>> urls_;
};

}  // namespace velmora::testing
