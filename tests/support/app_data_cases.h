// The rows every Windows folder under %APPDATA%\Velmora is held to: an
// absolute %APPDATA% gives the Velmora folder in it; a relative or missing
// one gives no folder, since it would depend on the current folder or on
// nothing at all.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/fresh_folder.h"

namespace velmora::testing {

// Runs `folder` under each %APPDATA% of the table and checks its answer.
inline void ExpectVelmoraFolderInAppData(const std::function<std::string()>& folder) {
  struct Case {
    const char* name;
    std::optional<std::string> app_data;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute", "C:\\Users\\someone\\AppData\\Roaming",
       "C:\\Users\\someone\\AppData\\Roaming\\Velmora"},
      {"relative, which would depend on the current folder", "AppData\\Roaming", ""},
      {"unset", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv app_data("APPDATA", c.app_data);
    EXPECT_EQ(folder(), c.expected);
  }
}

}  // namespace velmora::testing
