#include "settings/sound_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/temp_folder.h"
#include "util/data_dirs.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

using portable::PathStyle;

// Both platforms' rules, each checked on every platform.
TEST(SoundPathTest, ResolvesNamesAgainstTheProgramFolder) {
  struct Case {
    PathStyle style;
    std::string folder;
    std::string name;
    std::string expected;
  };
  constexpr PathStyle kPosix = PathStyle::kPosix;
  constexpr PathStyle kWindows = PathStyle::kWindows;
  const Case cases[] = {
      {kPosix, "/opt/velmora", "Tarnwick.wav", "/opt/velmora/Tarnwick.wav"},
      {kPosix, "/opt/velmora", "sounds/ding.wav", "/opt/velmora/sounds/ding.wav"},
      {kPosix, "/opt/velmora", "sounds\\ding.wav", "/opt/velmora/sounds/ding.wav"},
      {kPosix, "/opt/velmora/", "Tarnwick.wav", "/opt/velmora/Tarnwick.wav"},
      {kPosix, "/opt//velmora", "a//b.wav", "/opt/velmora/a/b.wav"},
      {kPosix, "/opt/velmora", "\\Media\\ding.wav", "/opt/velmora/Media/ding.wav"},
      {kPosix, "/opt/velmora", "../shared/ding.wav", "/opt/velmora/../shared/ding.wav"},
      {kPosix, "/opt/velmora", "/home/user/ding.wav", "/home/user/ding.wav"},
      {kPosix, "/opt/velmora", "/home/user/odd\\name.wav", "/home/user/odd\\name.wav"},
      {kPosix, "/opt/odd\\folder", "ding.wav", "/opt/odd\\folder/ding.wav"},
      {kPosix, "/opt/velmora", "D:\\Media\\ding.wav", ""},
      {kPosix, "/opt/velmora", "d:ding.wav", ""},
      {kPosix, "/opt/velmora", "", "/opt/velmora/"},
      {kPosix, "", "Tarnwick.wav", "Tarnwick.wav"},
      {kPosix, "/", "Tarnwick.wav", "/Tarnwick.wav"},
      {kPosix, "/opt/Ünïcødé", "sounds\\dïng.wav", "/opt/Ünïcødé/sounds/dïng.wav"},

      {kWindows, "C:\\Tools\\Assistant", "Tarnwick.wav", "C:\\Tools\\Assistant\\Tarnwick.wav"},
      {kWindows, "C:\\Tools\\Assistant", "sounds\\ding.wav",
       "C:\\Tools\\Assistant\\sounds\\ding.wav"},
      {kWindows, "C:\\Tools\\Assistant", "sounds/ding.wav",
       "C:\\Tools\\Assistant\\sounds\\ding.wav"},
      {kWindows, "C:/Tools/Assistant/", "Tarnwick.wav", "C:\\Tools\\Assistant\\Tarnwick.wav"},
      {kWindows, "C:\\Tools\\\\Assistant", "a\\\\b.wav", "C:\\Tools\\Assistant\\a\\b.wav"},
      {kWindows, "C:\\Tools\\Assistant", "D:\\Media\\ding.wav", "D:\\Media\\ding.wav"},
      {kWindows, "C:\\Tools\\Assistant", "d:ding.wav", "d:ding.wav"},
      {kWindows, "C:\\Tools\\Assistant", "D:/Media/ding.wav", "D:/Media/ding.wav"},
      {kWindows, "C:\\Tools\\Assistant", "\\\\media\\sounds\\ding.wav",
       "\\\\media\\sounds\\ding.wav"},
      // A single leading separator without a drive stays below the folder.
      {kWindows, "C:\\Tools\\Assistant", "\\Media\\ding.wav",
       "C:\\Tools\\Assistant\\Media\\ding.wav"},
      {kWindows, "C:\\Tools\\Assistant", "..\\shared\\ding.wav",
       "C:\\Tools\\Assistant\\..\\shared\\ding.wav"},
      // A program on a share keeps its server's name.
      {kWindows, "\\\\server\\share\\Velmora", "Tarnwick.wav",
       "\\\\server\\share\\Velmora\\Tarnwick.wav"},
      {kWindows, "//server/share", "sounds\\ding.wav", "\\\\server\\share\\sounds\\ding.wav"},
      {kWindows, "C:\\", "Tarnwick.wav", "C:\\Tarnwick.wav"},
      {kWindows, "C:\\Tools\\Assistant", "", "C:\\Tools\\Assistant\\"},
      {kWindows, "", "sounds/ding.wav", "sounds\\ding.wav"},
      {kWindows, "C:\\Users\\Ünïcødé\\Velmora", "dïng.wav",
       "C:\\Users\\Ünïcødé\\Velmora\\dïng.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.style == kPosix ? "posix: " : "windows: ") + c.folder + " + " + c.name);
    EXPECT_EQ(ResolveSoundPath(c.folder, c.name, c.style), c.expected);
  }
}

// The program itself follows its platform's rules.
TEST(SoundPathTest, TheProgramUsesItsOwnPlatformsRules) {
#ifdef _WIN32
  EXPECT_EQ(ResolveSoundPath("C:\\Velmora", "sounds/ding.wav"), "C:\\Velmora\\sounds\\ding.wav");
  EXPECT_EQ(ResolveSoundPath("C:\\Velmora", "D:\\ding.wav"), "D:\\ding.wav");
#else
  EXPECT_EQ(ResolveSoundPath("/opt/velmora", "sounds\\ding.wav"), "/opt/velmora/sounds/ding.wav");
  EXPECT_EQ(ResolveSoundPath("/opt/velmora", "D:\\ding.wav"), "");
#endif
}

// A program in a folder with non-ASCII letters finds its sound in its
// installed data folder: the file system is asked with every letter.
TEST(SoundPathTest, FindsTheSoundOfAProgramInAFolderWithNonAsciiLetters) {
  testing::TempFolder root;
  const std::string program = root.File("Ünïcødé/bin");
  const std::string data = InstalledDataFolder(program);
  std::filesystem::create_directories(PathFromUtf8(program));
  std::filesystem::create_directories(PathFromUtf8(data));
  const std::string sound = ResolveSoundPath(data, "Tarnwick.wav");
  testing::WriteBytes(sound, "RIFF");
  ASSERT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(sound)));
  EXPECT_EQ(FindSoundFile(program, "Tarnwick.wav"), sound);
}

// A program in <prefix>/bin whose installation keeps its sound in
// <prefix>/share/velmora; a file beside the program wins.
#ifndef _WIN32  // the installed layout (share/velmora beside bin) is Linux's
TEST(SoundPathTest, FindsTheSoundBesideTheProgramThenInTheInstalledDataFolder) {
  testing::TempFolder prefix;
  const std::string bin = prefix.File("bin");
  const std::string data = prefix.File("share/velmora");
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(data + "/sounds");
  testing::WriteBytes(data + "/Tarnwick.wav", "RIFF");
  testing::WriteBytes(data + "/sounds/ding.wav", "RIFF");
  testing::WriteBytes(bin + "/beside.wav", "RIFF");
  testing::WriteBytes(data + "/beside.wav", "RIFF");
  struct Case {
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"Tarnwick.wav", data + "/Tarnwick.wav"},
      {"sounds\\ding.wav", data + "/sounds/ding.wav"},
      {"beside.wav", bin + "/beside.wav"},
      // Nowhere: the program folder's path, whose playing fails as before.
      {"missing.wav", bin + "/missing.wav"},
      {data + "/Tarnwick.wav", data + "/Tarnwick.wav"},
      {"D:\\Media\\ding.wav", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindSoundFile(bin, c.name), c.expected);
  }
  // Without an installation beside it the program folder is all there is.
  EXPECT_EQ(FindSoundFile(prefix.File("elsewhere/bin"), "Tarnwick.wav"),
            prefix.File("elsewhere/bin/Tarnwick.wav"));
}
#endif

}  // namespace
}  // namespace velmora
