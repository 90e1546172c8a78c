#include "util/data_dirs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fresh_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

using testing::ScopedEnv;

// A fresh folder below the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() : path_(testing::MakeFreshFolder("velmora-data-dirs")) {}
  ~TempFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The default install layout (GNUInstallDirs: bin, share, share/doc).
TEST(DataDirsTest, InstalledFoldersFollowTheProgramFolder) {
  struct Case {
    const char* program;
    const char* data;
    const char* doc;
  };
  const Case cases[] = {
      {"/usr/bin", "/usr/share/velmora", "/usr/share/doc/velmora"},
      {"/opt/v/bin", "/opt/v/share/velmora", "/opt/v/share/doc/velmora"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(InstalledDataFolder(c.program), c.data);
    EXPECT_EQ(InstalledDocFolder(c.program), c.doc);
  }
}

TEST(DataDirsTest, RunsInstalledOnlyWhenTheDataFolderExists) {
  TempFolder prefix;
  ASSERT_FALSE(prefix.path().empty());
  fs::create_directories(prefix.path() + "/bin");
  EXPECT_FALSE(RunsInstalled(prefix.path() + "/bin"));
  fs::create_directories(prefix.path() + "/share/velmora");
  EXPECT_TRUE(RunsInstalled(prefix.path() + "/bin"));
  EXPECT_FALSE(RunsInstalled(""));
}

TEST(DataDirsTest, UserDataFolderFollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/velmora"},
      {"relative/data", "/home/me", "/home/me/.local/share/velmora"},
      {"", "/home/me", "/home/me/.local/share/velmora"},
      {std::nullopt, "/home/me", "/home/me/.local/share/velmora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg.value_or("(unset)"));
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    EXPECT_EQ(UserDataFolder(), c.expected);
  }
}

TEST(DataDirsTest, ShippedFilesAreLookedForBesideTheProgramThenInstalledThenInTheSources) {
  struct Case {
    const ShippedFile* file;
    const char* program;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {&kManualFile,
       "/opt/v/bin",
       {"/opt/v/bin/docs/manual.md", "/opt/v/share/doc/velmora/manual.md", "/src/docs/manual.md"}},
      {&kPracticeGameFile,
       "/usr/bin",
       {"/usr/bin/practice/index.html", "/usr/share/velmora/practice/index.html",
        "/src/practice/index.html"}},
      {&kPracticeGameFile, "", {"/src/practice/index.html"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file->relative) + " from '" + c.program + "'");
    EXPECT_EQ(ShippedFileCandidates(*c.file, c.program, "/src"), c.expected);
  }
}

TEST(DataDirsTest, PicturesBesideTheProgramComeBeforeTheUsersOwn) {
  EXPECT_EQ(
      PictureFolders("/usr/bin", "/home/me/.local/share/velmora"),
      (std::vector<std::string>{"/usr/bin/pictures", "/home/me/.local/share/velmora/pictures"}));
  EXPECT_EQ(PictureFolders("", "/d/velmora"), (std::vector<std::string>{"/d/velmora/pictures"}));
  EXPECT_EQ(PictureFolders("/p", ""), (std::vector<std::string>{"/p/pictures"}));
}

// Run as root every existing folder can be written, so the unwritable
// program folder here is one that cannot be made: its parent is a file.
TEST(DataDirsTest, CutWritesBesideTheProgramWhenItCanElseIntoTheUsersFolder) {
  TempFolder root;
  ASSERT_FALSE(root.path().empty());
  const std::string program = root.path() + "/bin";
  fs::create_directories(program);
  const std::string blocked = root.path() + "/file";
  {
    std::FILE* f = std::fopen(blocked.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  const std::string user = root.path() + "/user";
  struct Case {
    const char* name;
    std::string program;
    std::string user;
    std::string expected;
  };
  const Case cases[] = {
      {"writable program folder", program, user, program + "/pictures"},
      {"program folder below a file", blocked + "/bin", user, user + "/pictures"},
      {"program folder missing", root.path() + "/gone/bin", user, user + "/pictures"},
      {"no user folder either", blocked + "/bin", "", blocked + "/bin/pictures"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChoosePictureWriteFolder(c.program, c.user), c.expected);
  }
  fs::create_directories(program + "/pictures");
  EXPECT_EQ(ChoosePictureWriteFolder(program, user), program + "/pictures");
  // Installed (its data folder exists): the user's folder, writable or not.
  fs::create_directories(root.path() + "/share/velmora");
  EXPECT_EQ(ChoosePictureWriteFolder(program, user), user + "/pictures");
}

}  // namespace
}  // namespace velmora
