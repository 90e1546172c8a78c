#include "util/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmora {
namespace {

TEST(PointDistanceTest, MatchesTheIntegerFloatDoubleFloatPath) {
  struct Case {
    int x1, y1, x2, y2;
    float expected;
  } cases[] = {
      {0, 0, 3, 4, 5.0f},
      {7, 7, 7, 7, 0.0f},
      {-3, -4, 0, 0, 5.0f},
      {0, 0, 1, 1, static_cast<float>(std::sqrt(2.0))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PointDistance(c.x1, c.y1, c.x2, c.y2), c.expected)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(PointDistanceTest, LargeSumIsRoundedToFloatBeforeTheRoot) {
  // 16777217 is not representable as a float; the sum is rounded to
  // 16777216 first, whose root is exactly 4096.
  EXPECT_EQ(PointDistance(0, 0, 4096, 1), 4096.0f);
}

TEST(RectCenterTest, TruncatesTowardTheFarCorner) {
  EXPECT_EQ(RectCenter(10, 10, 13, 13), (Point{12, 12}));
  EXPECT_EQ(RectCenter(10, 10, 10, 10), (Point{10, 10}));
  EXPECT_EQ(RectCenter(-5, 0, 4, 9), (Point{0, 5}));
}

TEST(RectHelpersTest, OffsetInflateAndOrigin) {
  EXPECT_EQ(OffsetRectX(1, 2, 3, 4, 10), (Rect{11, 2, 13, 4}));
  EXPECT_EQ(OffsetRectY(1, 2, 3, 4, -10), (Rect{1, -8, 3, -6}));
  EXPECT_EQ(InflatedRect(3, 10, 10, 20, 20), (Rect{7, 7, 23, 23}));
  Rect r{0, 0, 5, 5};
  InflateRectBy(r, 2);
  EXPECT_EQ(r, (Rect{-2, -2, 7, 7}));
  EXPECT_EQ(RectAtOrigin(100, 50, 140, 90), (Rect{0, 0, 40, 40}));
  EXPECT_TRUE(PointsEqual(1, 2, 1, 2));
  EXPECT_FALSE(PointsEqual(1, 2, 2, 1));
}

}  // namespace
}  // namespace velmora
