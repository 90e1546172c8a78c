// Where the files are on Windows: the installed folders from a program
// folder whose name may hold any letter, and the user's own data in
// %APPDATA%\Velmora, where the settings are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/app_data_cases.h"
#include "support/fresh_folder.h"
#include "util/data_dirs.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

// A user named in Cyrillic, whose letters the ANSI code page would lose.
constexpr char kUserFolder[] = "C:\\Users\\\u041e\u043b\u044f";

TEST(DataDirsWindowsTest, InstalledFoldersKeepEveryLetterOfTheProgramFolder) {
  const std::string user = kUserFolder;
  EXPECT_EQ(InstalledDataFolder(user + "\\bin"), user + "\\share\\velmora");
  EXPECT_EQ(InstalledDocFolder(user + "\\bin"), user + "\\share\\doc\\velmora");
}

TEST(DataDirsWindowsTest, RunsInstalledFromAFolderWithNonAsciiLetters) {
  const std::string root = testing::MakeFreshFolder("velmora-data-dirs");
  ASSERT_FALSE(root.empty());
  const std::string prefix = root + "\\\u041e\u043b\u044f";
  std::error_code error;
  std::filesystem::create_directories(PathFromUtf8(prefix + "\\bin"), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_FALSE(RunsInstalled(prefix + "\\bin"));
  std::filesystem::create_directories(PathFromUtf8(prefix + "\\share\\velmora"), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_TRUE(RunsInstalled(prefix + "\\bin"));
  std::filesystem::remove_all(PathFromUtf8(root), error);
}

TEST(DataDirsWindowsTest, UserDataFolderIsVelmoraInAppData) {
  testing::ExpectVelmoraFolderInAppData(UserDataFolder);
}

}  // namespace
}  // namespace velmora
