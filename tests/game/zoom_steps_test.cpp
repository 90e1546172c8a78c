#include "game/zoom_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace velmora {
namespace {

TEST(ZoomStepsTest, OnlyScalesThatAZoomLevelUndoesHaveSteps) {
  struct Case {
    double scale;
    std::optional<int> steps;
  };
  const Case cases[] = {
      {1.0, 0},           {1.25, 2},  // 80 %
      {1.5, 4},                       // 67 %, two thirds
      {2.0, 5},                       // 50 %
      {3.0, 6},                       // 33 %, one third
      {4.0, 7},                       // 25 %, the smallest level
      {0.5, -5},                      // 200 %
      {1.0 / 1.1, -1},                // 110 %
      {1.140625, {}},                 // 110 dpi: 87.7 %
      {1.2, {}},                      // 83.3 %
      {1.75, {}},                     // 57.1 %
      {8.0, {}},                      // 12.5 %, below the smallest level
      {0.0, {}},          {-1.5, {}}, {std::numeric_limits<double>::infinity(), {}},
      {std::nan(""), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(ZoomStepsUndoingScale(c.scale), c.steps);
  }
}

}  // namespace
}  // namespace velmora
