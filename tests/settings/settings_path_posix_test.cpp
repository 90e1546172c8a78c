// Where the settings live on Linux: the XDG folders, and the folder made on
// the first write private to the user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/config.h"
#include "settings/settings_path.h"
#include "settings/temp_folder.h"
#include "support/fresh_folder.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::ScopedEnv;
using testing::TempFolder;
using testing::WriteBytes;

TEST(SettingsPathTest, UserConfigFolderFollowsXdgThenHome) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute", "/xdg/conf", "/xdg/conf/velmora"},
      {"relative, which would depend on the current folder", "relative/conf",
       "/home/someone/.config/velmora"},
      {"empty", "", "/home/someone/.config/velmora"},
      {"unset", std::nullopt, "/home/someone/.config/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(UserConfigFolder(), c.expected);
  }
}

TEST(SettingsPathTest, FirstWriteInTheUserFolderMakesItsFolders) {
  TempFolder root;
  ScopedEnv xdg("XDG_CONFIG_HOME", root.File("cfg"));
  const std::string plain = root.File("plain");
  WriteBytes(plain, "x");
  const SettingsLocation location = ChooseSettingsLocation(plain + "/bin", UserConfigFolder());
  ASSERT_TRUE(location.in_user_config);
  EXPECT_EQ(location.path, root.File("cfg/velmora/Tarnwick.ini"));
  EXPECT_FALSE(std::filesystem::exists(root.File("cfg")));
  EXPECT_EQ(CConfig(location).GetInt("SPEED", "PlaySpeed:", 5), 5);
  EXPECT_FALSE(std::filesystem::exists(root.File("cfg")));  // reading makes nothing

  CConfig config(location);
  ASSERT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_EQ(ReadBytes(location.path), "[SPEED]\nPlaySpeed:=7\n");
  struct stat st;
  ASSERT_EQ(::stat(root.File("cfg/velmora").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // The next choice finds the file there.
  EXPECT_EQ(ChooseSettingsLocation(plain + "/bin", UserConfigFolder()).path, location.path);
}

}  // namespace
}  // namespace velmora
