#include "settings/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/file_io.h"
#include "settings/temp_folder.h"

namespace velmora {
namespace {

using namespace std::string_literals;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST(ProfileFileTest, MissingFileSectionOrKeyGivesTheDefault) {
  TempFolder folder;
  const std::string missing = folder.File("none.ini");
  EXPECT_EQ(GetProfileInt(missing, "SPEED", "PlaySpeed:", 5), 5);
  EXPECT_EQ(GetProfileString(missing, "SOUND", "SoundFile:", "Tarnwick.wav"), "Tarnwick.wav");
  const std::string file = folder.File("a.ini");
  WriteBytes(file, "[SPEED]\nOther=1\n");
  EXPECT_EQ(GetProfileInt(file, "SPEED", "PlaySpeed:", 5), 5);
  EXPECT_EQ(GetProfileInt(file, "GAME", "replaylevels", 3), 3);
  EXPECT_EQ(GetProfileInt(folder.path() + "/not-a-folder/x.ini", "S", "k", 9), 9);
}

TEST(ProfileFileTest, IntegerValuesReadAsTheProfileIntegerRead) {
  struct Case {
    std::string stored;
    int expected;
  };
  const Case cases[] = {
      {"12", 12}, {" 12", 12}, {"+3", 3},   {"-4", -4},   {"7abc", 7},
      {"abc", 0}, {"", 77},    {"   ", 77}, {"\"\"", 77}, {"\"8\"", 8},
  };
  TempFolder folder;
  const std::string file = folder.File("int.ini");
  for (const Case& c : cases) {
    WriteBytes(file, "[S]\nk=" + c.stored + "\n");
    EXPECT_EQ(GetProfileInt(file, "S", "k", 77), c.expected) << '"' << c.stored << '"';
  }
}

TEST(ProfileFileTest, EmptyStringValueIsNotTheDefault) {
  TempFolder folder;
  const std::string file = folder.File("s.ini");
  WriteBytes(file, "[SOUND]\nSoundFile:=\n");
  EXPECT_EQ(GetProfileString(file, "SOUND", "SoundFile:", "Tarnwick.wav"), "");
}

TEST(ProfileFileTest, DamagedFilesReadWhatCanBeRead) {
  struct Case {
    const char* name;
    std::string bytes;
    int expected_speed;
  };
  std::string garbage;
  for (int i = 0; i < 4096; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
  const Case cases[] = {
      {"binary garbage", garbage, 5},
      {"garbage around a good section", garbage + "\n[SPEED]\nPlaySpeed:=8\n" + garbage, 8},
      {"not UTF-8", "[SPEED]\n\xC3\x28=\xFF\xFE\nPlaySpeed:=9\n", 9},
      {"NUL bytes inside lines", "[SP\0EED]\nPlaySpeed:=6\n[SPEED]\nPlaySpeed:=7\0 8\n"s, 7},
      {"no line break at the end", "[SPEED]\nPlaySpeed:=10", 10},
      {"CRLF", "[SPEED]\r\nPlaySpeed:=6\r\n", 6},
      {"very long line before", std::string(200000, 'x') + "\n[SPEED]\nPlaySpeed:=6\n", 6},
      {"empty file", "", 5},
  };
  TempFolder folder;
  const std::string file = folder.File("damaged.ini");
  for (const Case& c : cases) {
    WriteBytes(file, c.bytes);
    EXPECT_EQ(GetProfileInt(file, "SPEED", "PlaySpeed:", 5), c.expected_speed) << c.name;
  }
}

TEST(ProfileFileTest, HugeFileIsReadUpToTheLimitAndNeverRewritten) {
  TempFolder folder;
  const std::string file = folder.File("huge.ini");
  std::string bytes = "[SPEED]\nPlaySpeed:=8\n";
  const std::string filler(999, 'f');
  while (bytes.size() < kSettingsFileSizeLimit - 10) bytes += filler + "\n";
  // This entry straddles the limit: cut, it would read as 1 instead of 10.
  bytes += "[GAME]\nreplaylevels=10\n[LATE]\nk=1\n";
  WriteBytes(file, bytes);
  EXPECT_EQ(GetProfileInt(file, "SPEED", "PlaySpeed:", 5), 8);
  EXPECT_EQ(GetProfileInt(file, "GAME", "replaylevels", -1), -1);
  EXPECT_EQ(GetProfileInt(file, "LATE", "k", -1), -1);
  EXPECT_FALSE(WriteProfileString(file, "SPEED", "PlaySpeed:", "6"));
  EXPECT_EQ(ReadBytes(file), bytes);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"huge.ini"});
}

TEST(ProfileFileTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const std::string file = folder.File("w.ini");
  ASSERT_TRUE(WriteProfileString(file, "SPEED", "PlaySpeed:", "5"));
  ASSERT_TRUE(WriteProfileString(file, "speed", "playspeed:", "6"));
  ASSERT_TRUE(WriteProfileString(file, "GAME", "replaylevels", "1"));
  EXPECT_EQ(ReadBytes(file), "[SPEED]\nPlaySpeed:=6\n[GAME]\nreplaylevels=1\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"w.ini"});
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

TEST(ProfileFileTest, FailedWritesLeaveEverythingAsItWas) {
  TempFolder folder;
  const std::string regular = folder.File("plain");
  WriteBytes(regular, "not a folder");
  const std::string directory = folder.File("dir.ini");
  std::filesystem::create_directory(directory);
  ASSERT_EQ(::mkfifo(folder.File("fifo.ini").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"parent is a regular file", regular + "/Tarnwick.ini"},
      {"missing folder", folder.File("missing/Tarnwick.ini")},
      {"path is a folder", directory},
      {"path is a pipe", folder.File("fifo.ini")},
      {"empty path", ""},
  };
  const auto before = folder.Entries();
  for (const Case& c : cases) {
    EXPECT_FALSE(WriteProfileString(c.path, "A", "k", "v")) << c.name;
    EXPECT_EQ(GetProfileInt(c.path, "A", "k", 4), 4) << c.name;
  }
  EXPECT_EQ(folder.Entries(), before);
  EXPECT_EQ(ReadBytes(regular), "not a folder");
  EXPECT_TRUE(std::filesystem::is_empty(directory));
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
