#include "util/portable/user_folders.h"

#include <windows.h>

#include <vector>

#include "util/utf8_path.h"

namespace velmora::portable {
namespace {

std::wstring Environment(const wchar_t* name) {
  const DWORD needed = GetEnvironmentVariableW(name, nullptr, 0);
  if (needed == 0) return std::wstring();
  std::vector<wchar_t> buffer(needed);
  const DWORD n = GetEnvironmentVariableW(name, buffer.data(), needed);
  if (n == 0 || n >= needed) return std::wstring();
  return std::wstring(buffer.data(), n);
}

}  // namespace

std::string UserConfigFolder() {
  // %APPDATA% is the roaming per-user folder; a relative value would depend
  // on the current folder and is ignored, as XDG_CONFIG_HOME's is on Linux.
  const std::filesystem::path app_data(Environment(L"APPDATA"));
  if (app_data.empty() || !app_data.is_absolute()) return std::string();
  return Utf8FromPath(app_data / L"Velmora");
}

}  // namespace velmora::portable
