// The settings file's writes where Windows has its own rules: the read-only
// attribute, and other programs that hold the file open.
#include <windows.h>
// windows.h maps these names to the system's own profile functions; here
// they are to name ours.
#undef GetProfileInt
#undef WriteProfileString

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "settings/temp_folder.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

std::wstring Wide(const std::string& utf8) {
  return PathFromUtf8(utf8).wstring();
}

TEST(ProfileFileWindowsTest, ReadOnlyFileIsNotReplaced) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  WriteBytes(file, "[SPEED]\r\nPlaySpeed:=7\r\n");
  ASSERT_TRUE(SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(WriteProfileString(file, "SPEED", "PlaySpeed:", "9"));
  EXPECT_EQ(ReadBytes(file), "[SPEED]\r\nPlaySpeed:=7\r\n");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tarnwick.ini"});
  SetFileAttributesW(Wide(file).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Unlike a rename on POSIX, a replacement on Windows waits for every handle
// of the old file: a reader that holds it open makes the save fail, and the
// failure is reported, with the old file and no temporary file left.
TEST(ProfileFileWindowsTest, AReaderHoldingTheFileOpenMakesTheSaveFailVisibly) {
  struct Case {
    const char* name;
    DWORD share;
  };
  const Case cases[] = {
      {"reader shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
      {"reader shares everything", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string file = folder.File("Tarnwick.ini");
    WriteBytes(file, "[SPEED]\r\nPlaySpeed:=7\r\n");
    const HANDLE reader = CreateFileW(Wide(file).c_str(), GENERIC_READ, c.share, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(WriteProfileString(file, "SPEED", "PlaySpeed:", "9"));
    CloseHandle(reader);
    EXPECT_EQ(ReadBytes(file), "[SPEED]\r\nPlaySpeed:=7\r\n");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tarnwick.ini"});
    // Once the reader is gone the same save goes through.
    EXPECT_TRUE(WriteProfileString(file, "SPEED", "PlaySpeed:", "9"));
    EXPECT_EQ(ReadBytes(file), "[SPEED]\r\nPlaySpeed:=9\r\n");
  }
}

// Our own reads share deletion, so reading the file never blocks a save of it.
TEST(ProfileFileWindowsTest, ReadsAndSavesInterleaveOnTheSameFile) {
  TempFolder folder;
  const std::string file = folder.File("Tarnwick.ini");
  for (int value = 5; value <= 10; ++value) {
    SCOPED_TRACE(value);
    ASSERT_TRUE(WriteProfileString(file, "SPEED", "PlaySpeed:", std::to_string(value)));
    EXPECT_EQ(GetProfileInt(file, "SPEED", "PlaySpeed:", 0), value);
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Tarnwick.ini"});
}

TEST(ProfileFileWindowsTest, DevicesAndFoldersAreNeitherReadNorWritten) {
  TempFolder folder;
  const std::string sub = folder.File("dir.ini");
  std::filesystem::create_directory(PathFromUtf8(sub));
  for (const std::string& path : {std::string("NUL"), std::string("CON"), sub}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(GetProfileInt(path, "A", "k", 4), 4);
    EXPECT_FALSE(WriteProfileString(path, "A", "k", "v"));
  }
}

}  // namespace
}  // namespace velmora
