#include "settings/sound_path.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace velmora
