#include "util/program_folder.h"

#include <windows.h>

#include <vector>

#include "util/utf8_path.h"

namespace velmora {

std::string ProgramFolder() {
  // GetModuleFileNameW cuts a long path to the buffer without saying so
  // other than by filling it; grow until the name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return std::string();
    if (n < buffer.size()) {
      const std::string exe = Utf8FromPath(std::filesystem::path(std::wstring(buffer.data(), n)));
      const size_t backslash = exe.find_last_of('\\');
      return backslash == std::string::npos ? std::string() : exe.substr(0, backslash);
    }
    if (buffer.size() >= 32768) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace velmora
