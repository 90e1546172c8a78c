// The user's own data on Windows: %APPDATA%\Velmora, where the settings are.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/fresh_folder.h"
#include "util/data_dirs.h"

namespace velmora {
namespace {

TEST(DataDirsWindowsTest, UserDataFolderIsVelmoraInAppData) {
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
    testing::ScopedEnv app_data("APPDATA", c.app_data);
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
}

}  // namespace
}  // namespace velmora
