#include <stdlib.h>

#include "support/fresh_folder.h"

namespace velmora::testing {

void SetEnv(const char* name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name, value->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace velmora::testing
