#include "settings/sound_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/temp_folder.h"

namespace velmora {
namespace {

TEST(SoundPathTest, ResolvesNamesAgainstTheProgramFolder) {
  struct Case {
    std::string folder;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {"/opt/velmora", "Tarnwick.wav", "/opt/velmora/Tarnwick.wav"},
      {"/opt/velmora", "sounds/ding.wav", "/opt/velmora/sounds/ding.wav"},
      {"/opt/velmora", "sounds\\ding.wav", "/opt/velmora/sounds/ding.wav"},
      {"/opt/velmora/", "Tarnwick.wav", "/opt/velmora/Tarnwick.wav"},
      {"/opt//velmora", "a//b.wav", "/opt/velmora/a/b.wav"},
      {"/opt/velmora", "\\Media\\ding.wav", "/opt/velmora/Media/ding.wav"},
      {"/opt/velmora", "../shared/ding.wav", "/opt/velmora/../shared/ding.wav"},
      {"/opt/velmora", "/home/user/ding.wav", "/home/user/ding.wav"},
      {"/opt/velmora", "/home/user/odd\\name.wav", "/home/user/odd\\name.wav"},
      {"/opt/velmora", "D:\\Media\\ding.wav", ""},
      {"/opt/velmora", "d:ding.wav", ""},
      {"/opt/velmora", "", "/opt/velmora/"},
      {"", "Tarnwick.wav", "Tarnwick.wav"},
      {"/", "Tarnwick.wav", "/Tarnwick.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveSoundPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
  }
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
