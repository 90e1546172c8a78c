// The settings file's writes where POSIX has its own rules: permission bits,
// the umask, symbolic links, pipes and read-only folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/profile_file.h"
#include "settings/temp_folder.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(ProfileFileTest, WriteKeepsPermissions) {
  TempFolder folder;
  const std::string file = folder.File("p.ini");
  WriteBytes(file, "[A]\n");
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WriteProfileString(file, "A", "k", "v"));
  EXPECT_EQ(ModeOf(file), 0640u);
}

TEST(ProfileFileTest, NewFileGetsTheUsualModeLessUmask) {
  TempFolder folder;
  const mode_t mask = ::umask(022);
  const std::string file = folder.File("n.ini");
  const bool written = WriteProfileString(file, "A", "k", "v");
  ::umask(mask);
  ASSERT_TRUE(written);
  EXPECT_EQ(ModeOf(file), 0644u);
}

TEST(ProfileFileTest, WriteThroughALinkUpdatesItsTarget) {
  TempFolder folder;
  const std::string target = folder.File("real.ini");
  const std::string link = folder.File("link.ini");
  WriteBytes(target, "[A]\nk=1\n");
  ASSERT_EQ(::symlink("real.ini", link.c_str()), 0);
  ASSERT_TRUE(WriteProfileString(link, "A", "k", "2"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "[A]\nk=2\n");
}

TEST(ProfileFileTest, APipeIsNeitherReadNorWritten) {
  TempFolder folder;
  const std::string fifo = folder.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(WriteProfileString(fifo, "A", "k", "v"));
  EXPECT_EQ(GetProfileInt(fifo, "A", "k", 4), 4);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"fifo.ini"});
}

TEST(ProfileFileTest, ReadOnlyFolderRefusesTheWriteAndKeepsTheFile) {
  TempFolder folder;
  const std::string sub = folder.File("ro");
  std::filesystem::create_directory(sub);
  const std::string file = sub + "/Tarnwick.ini";
  WriteBytes(file, "[SPEED]\nPlaySpeed:=7\n");
  ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
  // Privileged users write through permission bits; only test where they hold.
  if (::access(sub.c_str(), W_OK) == 0) {
    ::chmod(sub.c_str(), 0755);
    GTEST_SKIP() << "this user can write into a read-only folder";
  }
  EXPECT_FALSE(WriteProfileString(file, "SPEED", "PlaySpeed:", "9"));
  EXPECT_EQ(GetProfileInt(file, "SPEED", "PlaySpeed:", 5), 7);
  ::chmod(sub.c_str(), 0755);
  EXPECT_EQ(std::filesystem::directory_iterator(sub)->path().filename(), "Tarnwick.ini");
}

TEST(ProfileFileTest, ReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  WriteBytes(file, "[SPEED]\nPlaySpeed:=7\n");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  if (::access(file.c_str(), W_OK) == 0) {
    GTEST_SKIP() << "this user can write a read-only file";
  }
  EXPECT_FALSE(WriteProfileString(file, "SPEED", "PlaySpeed:", "9"));
  EXPECT_EQ(ReadBytes(file), "[SPEED]\nPlaySpeed:=7\n");
  EXPECT_EQ(ModeOf(file), 0444u);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tarnwick.ini"});
}

}  // namespace
}  // namespace velmora
