// Where the settings live on Windows: %APPDATA%\Velmora, in a user folder
// whose name may hold any letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/config.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"
#include "support/app_data_cases.h"
#include "support/fresh_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteBytes;

TEST(SettingsPathWindowsTest, UserConfigFolderIsVelmoraInAppData) {
  testing::ExpectVelmoraFolderInAppData(UserConfigFolder);
}

TEST(SettingsPathWindowsTest, FirstWriteInAUserFolderWithNonAsciiLettersMakesItsFolders) {
  TempFolder root;
  // A user named in Cyrillic, with a Greek letter in the folder below.
  const std::string app_data = root.File("\u041e\u043b\u044f/AppData/\u03a9");
  ScopedEnv env("APPDATA", app_data);
  const std::string plain = root.File("plain");
  WriteBytes(plain, "x");
  const SettingsLocation location = ChooseSettingsLocation(plain + "\\bin", UserConfigFolder());
  ASSERT_TRUE(location.in_user_config);
  EXPECT_EQ(location.path, app_data + "\\Velmora\\Tarnwick.ini");
  EXPECT_EQ(CConfig(location).GetInt("SPEED", "PlaySpeed:", 5), 5);
  EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(app_data)));  // reading makes nothing

  ASSERT_TRUE(CConfig(location).WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(ReadBytes(location.path), "[SPEED]\nPlaySpeed:=7\n");
  EXPECT_EQ(CConfig(location).GetInt("SPEED", "PlaySpeed:", 5), 7);
  // The next choice finds the file there.
  EXPECT_EQ(ChooseSettingsLocation(plain + "\\bin", UserConfigFolder()).path, location.path);
}

}  // namespace
}  // namespace velmora
