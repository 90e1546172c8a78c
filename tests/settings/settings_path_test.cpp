#include "settings/settings_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "settings/config.h"
#include "settings/temp_folder.h"
#include "support/fresh_folder.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(SettingsPathTest, ChoosesBesideTheProgramOrTheUserFolder) {
  TempFolder root;
  const std::string program = root.File("program");
  const std::string user = root.File("config/velmora");
  std::filesystem::create_directory(program);
  const std::string beside = root.File("program/Tarnwick.ini");
  const std::string per_user = root.File("config/velmora/Tarnwick.ini");
  const std::string plain = root.File("plain");
  WriteBytes(plain, "x");
  const std::string unwritable_program =
      root.File("plain/program");  // cannot be written, even by root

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
            root.File("plain/program/Tarnwick.ini"));
}

TEST(SettingsPathTest, OverrideWinsAndCanBeCleared) {
  SetSettingsFilePathForProcess("/somewhere/else.ini");
  EXPECT_EQ(SettingsFilePath(), "/somewhere/else.ini");
  EXPECT_EQ(CConfig().path(), "/somewhere/else.ini");
  SetSettingsFilePathForProcess("");
  EXPECT_NE(SettingsFilePath(), "/somewhere/else.ini");
}

TEST(SettingsPathTest, ExplicitPathMakesNoFolders) {
  TempFolder root;
  CConfig config(root.File("missing/Tarnwick.ini"));
  EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 7));
  EXPECT_FALSE(std::filesystem::exists(root.File("missing")));
}

}  // namespace
}  // namespace velmora
