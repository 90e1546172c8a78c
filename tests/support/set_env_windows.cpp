#include <stdlib.h>

#include "support/fresh_folder.h"

namespace velmora::testing {

void SetEnv(const char* name, const std::optional<std::string>& value) {
  // _putenv_s changes the C runtime's copy and the process environment that
  // GetEnvironmentVariableW reads; an empty value removes the variable.
  _putenv_s(name, value ? value->c_str() : "");
}

}  // namespace velmora::testing
