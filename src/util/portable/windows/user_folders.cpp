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

// %APPDATA%\Velmora: the roaming per-user folder. A relative value would
// depend on the current folder and is ignored, as XDG's are on Linux.
std::string AppDataFolder() {
  const std::filesystem::path app_data(Environment(L"APPDATA"));
  if (app_data.empty() || !app_data.is_absolute()) return std::string();
  return Utf8FromPath(app_data / L"Velmora");
}

}  // namespace

std::string UserConfigFolder() {
  return AppDataFolder();
}

std::string UserDataFolder() {
  return AppDataFolder();
}

}  // namespace velmora::portable
