#include "ui_win32/shell_open.h"

// clang-format off
// windows.h first: the shell's header builds on its types.
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <utility>

#include "util/wide_text.h"

namespace velmora::win32 {

namespace {

ShellOpener& Opener() {
  static ShellOpener opener;
  return opener;
}

}  // namespace

void SetShellOpenerForTesting(ShellOpener opener) {
  Opener() = std::move(opener);
}

bool ShellOpen(const std::string& target) {
  if (target.empty()) return false;
  const std::wstring wide = ToWide(target);
  if (Opener()) return Opener()(wide);
  // Values above 32 mean the shell took it.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOW));
  return result > 32;
}

bool OpenCompanionPage(const CompanionPage& page) {
  // A local file and an address alike: the shell knows what opens each.
  return ShellOpen(page.target);
}

}  // namespace velmora::win32
