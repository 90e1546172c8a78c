#include "platform/x11/xwayland.h"

#include <gtest/gtest.h>

namespace velmora::x11 {
namespace {

TEST(XWaylandTest, KnownByItsOutputNames) {
  struct Case {
    std::vector<std::string> names;
    bool xwayland;
  };
  const Case cases[] = {
      {{}, false},
      {{"screen"}, false},  // Xvfb
      {{"HDMI-1", "eDP-1"}, false},
      {{"XWAYLAND0"}, true},
      {{"XWAYLAND0", "XWAYLAND1"}, true},
      {{"DP-1", "XWAYLAND3"}, true},
      {{"xwayland0"}, false},     // the name is written in capitals
      {{"MY-XWAYLAND0"}, false},  // only at the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.names));
    EXPECT_EQ(NamesMarkXWayland(c.names), c.xwayland);
  }
}

}  // namespace
}  // namespace velmora::x11
