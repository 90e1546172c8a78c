#include <stdlib.h>

#include "support/fresh_folder.h"
#include "util/utf8_path.h"

namespace velmora::testing {

void SetEnv(const char* name, const std::optional<std::string>& value) {
  // The wide form, so that a UTF-8 value reaches GetEnvironmentVariableW
  // with every letter; an empty value removes the variable.
  const std::wstring wide_name = PathFromUtf8(name).wstring();
  const std::wstring wide_value = value ? PathFromUtf8(*value).wstring() : std::wstring();
  _wputenv_s(wide_name.c_str(), wide_value.c_str());
}

std::optional<std::string> GetEnv(const char* name) {
  const wchar_t* value = _wgetenv(PathFromUtf8(name).wstring().c_str());
  if (value == nullptr) return std::nullopt;
  return Utf8FromPath(std::filesystem::path(value));
}

}  // namespace velmora::testing
