// velmora.exe: the assistant's window on Windows.
#include <windows.h>

// windows.h names CreateDesktopW (the window station call) CreateDesktop;
// the program's own CreateDesktop is meant here.
#undef CreateDesktop

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/create_desktop.h"
#include "ui_win32/base_template_dlg.h"
#include "util/wide_text.h"
#include "view/program_start.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  using velmora::win32::ToUtf8;
  std::string error;
  std::unique_ptr<velmora::Desktop> desktop = velmora::CreateDesktop(&error);
  if (!velmora::ReportDesktopAtStart(desktop.get(), error, stderr)) return 1;
  // The wide environment: a path outside the code page keeps every letter.
  const std::wstring variable = velmora::win32::ToWide(velmora::kSettingsVariable);
  const wchar_t* settings_file = _wgetenv(variable.c_str());
  velmora::ApplySettingsVariable(settings_file != nullptr ? ToUtf8(settings_file).c_str()
                                                          : nullptr);

  velmora::win32::CBaseTemplateDlg window(*desktop);
  if (!window.Create(instance)) {
    std::fprintf(stderr, "velmora: the main window could not be created\n");
    return 1;
  }
  window.Show();
  window.RunMessageLoop();
  return 0;
}
