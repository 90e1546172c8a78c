#include "settings/profile_file.h"

#include <gtest/gtest.h>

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

TEST(ProfileFileTest, FailedWritesLeaveEverythingAsItWas) {
  TempFolder folder;
  const std::string regular = folder.File("plain");
  WriteBytes(regular, "not a folder");
  const std::string directory = folder.File("dir.ini");
  std::filesystem::create_directory(directory);
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {
      {"parent is a regular file", regular + "/Tarnwick.ini"},
      {"missing folder", folder.File("missing/Tarnwick.ini")},
      {"path is a folder", directory},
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

}  // namespace
}  // namespace velmora
