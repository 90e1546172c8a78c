#include "ui/base_template_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/create_desktop.h"
#include "settings/settings_path.h"
#include "ui/base_template_dlg.h"

namespace velmora {

int CBaseTemplateApp::Run(int argc, char** argv) {
  // The desktop first: without it the toolkit could not open its window
  // either, and would abort with a less helpful message.
  std::string error;
  std::unique_ptr<Desktop> desktop = CreateDesktop(&error);
  if (!desktop) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }
  const char* settings_file = std::getenv(kSettingsVariable);
  if (settings_file != nullptr && *settings_file != '\0') {
    SetSettingsFilePathForProcess(settings_file);
  }

  QApplication application(argc, argv);
  // The window may sit hidden in the notification area; only its end ends
  // the program.
  QApplication::setQuitOnLastWindowClosed(false);
  int result = 0;
  {
    CBaseTemplateDlg window(*desktop);
    window.InitDialog();
    QObject::connect(&window, &QDialog::finished, &application, [] { QApplication::quit(); });
    window.show();
    if (window.windowFlags() & Qt::WindowStaysOnTopHint) {
      window.raise();
      window.activateWindow();
    }
    result = application.exec();
  }
  return result;
}

}  // namespace velmora
