#include "platform/x11/drawing_scale.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace velmora::x11 {
namespace {

using namespace std::string_literals;

TEST(DrawingScaleTest, TheSwitchOverridesTheDpiAndGdkScale) {
  struct Case {
    const char* name;
    std::string command_line;
    std::string environment;
    int xft_dpi;
    double scale;
  };
  const Case cases[] = {
      {"nothing set", "chromium\0"s, "HOME=/root\0"s, 0, 1.0},
      {"120 dpi", "chromium\0"s, ""s, 120, 1.25},
      {"144 dpi", ""s, ""s, 144, 1.5},
      {"192 dpi", ""s, ""s, 192, 2.0},
      {"110 dpi in 64ths", ""s, ""s, 110, 1.140625},
      {"GDK_SCALE doubles", ""s, "GDK_SCALE=2\0"s, 0, 2.0},
      {"GDK_SCALE times the dpi", ""s, "A=1\0GDK_SCALE=2\0B=2\0"s, 120, 2.5},
      {"GDK_SCALE must be whole", ""s, "GDK_SCALE=1.5\0"s, 0, 1.0},
      {"GDK_SCALE garbage", ""s, "GDK_SCALE=big\0"s, 0, 1.0},
      {"MY_GDK_SCALE is another variable", ""s, "MY_GDK_SCALE=2\0"s, 0, 1.0},
      {"the switch wins", "chromium\0--force-device-scale-factor=1\0"s, "GDK_SCALE=2\0"s, 144, 1.0},
      {"the last switch counts",
       "c\0--force-device-scale-factor=2\0--force-device-scale-factor=1.5\0"s, ""s, 0, 1.5},
      {"a bad switch is ignored", "c\0--force-device-scale-factor=abc\0"s, ""s, 144, 1.5},
      {"a zero switch is ignored", "c\0--force-device-scale-factor=0\0"s, ""s, 0, 1.0},
      {"no final NUL", "c\0--force-device-scale-factor=1.25"s, ""s, 0, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingScaleSources sources;
    sources.command_line = c.command_line;
    sources.environment = c.environment;
    sources.xft_dpi = c.xft_dpi;
    EXPECT_DOUBLE_EQ(DrawingScaleFrom(sources), c.scale);
  }
}

TEST(DrawingScaleTest, ReadsThisProcesssOwnSources) {
  DrawingScaleSources sources;
  ASSERT_TRUE(ReadProcessSources(getpid(), &sources));
  EXPECT_NE(sources.command_line.find("x11_unit_test"), std::string::npos) << "this program";
  EXPECT_FALSE(ReadProcessSources(-1, &sources));
}

}  // namespace
}  // namespace velmora::x11
