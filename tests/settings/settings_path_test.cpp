#include "settings/settings_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/config.h"
#include "settings/temp_folder.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SettingsPathTest, ChoosesBesideTheProgramOrTheUserFolder) {
  TempFolder root;
  const std::string program = root.File("program");
  const std::string user = root.File("config/velmora");
  std::filesystem::create_directory(program);
  const std::string beside = program + "/Tarnwick.ini";
  const std::string per_user = user + "/Tarnwick.ini";
  const std::string plain = root.File("plain");
  WriteBytes(plain, "x");
  const std::string unwritable_program = plain + "/program";  // cannot be written, even by root

  // Writable program folder, no file anywhere: beside the program.
  EXPECT_EQ(ChooseSettingsLocation(program, user).path, beside);
  EXPECT_FALSE(ChooseSettingsLocation(program, user).in_user_config);
  // Program folder that cannot be written: the user's folder.
  EXPECT_EQ(ChooseSettingsLocation(unwritable_program, user).path, per_user);
  EXPECT_TRUE(ChooseSettingsLocation(unwritable_program, user).in_user_config);
  // Unknown program folder: the user's folder.
  EXPECT_EQ(ChooseSettingsLocation("", user).path, per_user);
  // A file already in the user's folder is found even where the program
  // folder could now be written.
  std::filesystem::create_directories(user);
  WriteBytes(per_user, "[SPEED]\n");
  EXPECT_EQ(ChooseSettingsLocation(program, user).path, per_user);
  // A file beside the program always wins.
  WriteBytes(beside, "[SPEED]\n");
  EXPECT_EQ(ChooseSettingsLocation(program, user).path, beside);
  // Nothing known at all: the name beside the program, or nothing.
  EXPECT_EQ(ChooseSettingsLocation(unwritable_program, "").path,
            unwritable_program + "/Tarnwick.ini");
}

TEST(SettingsPathTest, UserConfigFolderFollowsXdgThenHome) {
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg/conf");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(UserConfigFolder(), "/xdg/conf/velmora");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "relative/conf");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(UserConfigFolder(), "/home/someone/.config/velmora");
  }
  {
    ScopedEnv xdg("XDG_CONFIG_HOME", "");
    ScopedEnv home("HOME", "/home/someone");
    EXPECT_EQ(UserConfigFolder(), "/home/someone/.config/velmora");
  }
}

TEST(SettingsPathTest, OverrideWinsAndCanBeCleared) {
  SetSettingsFilePathForProcess("/somewhere/else.ini");
  EXPECT_EQ(SettingsFilePath(), "/somewhere/else.ini");
  EXPECT_EQ(CConfig().path(), "/somewhere/else.ini");
  SetSettingsFilePathForProcess("");
  EXPECT_NE(SettingsFilePath(), "/somewhere/else.ini");
}

TEST(SettingsPathTest, FirstWriteInTheUserFolderMakesItsFolders) {
  TempFolder root;
  ScopedEnv xdg("XDG_CONFIG_HOME", root.File("cfg").c_str());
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

TEST(SettingsPathTest, ExplicitPathMakesNoFolders) {
  TempFolder root;
  CConfig config(root.File("missing/Tarnwick.ini"));
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_FALSE(std::filesystem::exists(root.File("missing")));
}

}  // namespace
}  // namespace velmora
