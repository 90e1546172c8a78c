#include "view/window_placement.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

struct PlacementCase {
  const char* name;
  Rect work_area;
  Size outer;
  Point expected;
};

TEST(WindowPlacementTest, CentredInTheWorkAreaAndNeverAboveOrLeftOfIt) {
  const PlacementCase cases[] = {
      {"centred", Rect{0, 0, 1280, 960}, Size{233, 387}, Point{523, 286}},
      {"odd spare pixel goes right and down", Rect{0, 0, 1280, 960}, Size{234, 388},
       Point{523, 286}},
      {"task bar at the top", Rect{0, 40, 1280, 1000}, Size{233, 387}, Point{523, 326}},
      {"second screen left of the first", Rect{-1920, 0, 0, 1080}, Size{233, 455},
       Point{-1077, 312}},
      {"exactly the work area", Rect{0, 0, 233, 455}, Size{233, 455}, Point{0, 0}},
      {"taller than the work area", Rect{0, 30, 800, 430}, Size{233, 455}, Point{283, 30}},
      {"wider than the work area", Rect{100, 0, 300, 600}, Size{233, 387}, Point{100, 106}},
      {"no work area", Rect{}, Size{233, 387}, Point{0, 0}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Point at = OpeningPlace(c.work_area, c.outer);
    EXPECT_EQ(at.x, c.expected.x);
    EXPECT_EQ(at.y, c.expected.y);
  }
}

}  // namespace
}  // namespace velmora
