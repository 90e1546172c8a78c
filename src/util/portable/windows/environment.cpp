#include "util/portable/environment.h"

#include <windows.h>

#include <vector>

#include "util/wide_text.h"

namespace velmora::portable {

std::optional<std::string> EnvironmentVariable(const char* name) {
  const std::wstring wide_name = win32::ToWide(name);
  SetLastError(ERROR_SUCCESS);
  const DWORD needed = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (needed == 0) {
    // A variable set to the empty text also answers 0, without an error.
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::vector<wchar_t> buffer(needed);
  const DWORD n = GetEnvironmentVariableW(wide_name.c_str(), buffer.data(), needed);
  // Changed in between to a longer value: read as not set rather than cut.
  if (n >= needed) return std::nullopt;
  return win32::ToUtf8(std::wstring_view(buffer.data(), n));
}

}  // namespace velmora::portable
