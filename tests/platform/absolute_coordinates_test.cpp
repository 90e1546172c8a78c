#include "platform/absolute_coordinates.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(NormalizedAbsoluteTest, ScreenPixelsToAbsoluteCoordinates) {
  struct Case {
    Point pixel;
    Size screen;
    Point expected;
  };
  const Case cases[] = {
      {{1919, 1079}, {1920, 1080}, {65535, 65535}},
      {{0, 0}, {1920, 1080}, {0, 0}},
      {{960, 540}, {1920, 1080}, {32784, 32797}},
      {{1, 1}, {1920, 1080}, {34, 60}},
      {{-1, -1}, {1920, 1080}, {-34, -60}},  // truncated toward zero
      {{1920, 1080}, {1920, 1080}, {65569, 65595}},
      {{799, 599}, {800, 600}, {65535, 65535}},
      {{0, 5}, {1, 0}, {0, 0}},  // no scale on a degenerate screen
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormalizedAbsolutePoint(c.pixel, c.screen), c.expected)
        << c.pixel.x << "," << c.pixel.y;
  }
}

}  // namespace
}  // namespace velmora
