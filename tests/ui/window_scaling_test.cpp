#include "app/window_scaling.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr Size kSkin{227, 328};

struct ScalingCase {
  int dpi_sum;
  bool scaled;
  Size size;
};

TEST(ScaledWindowSizeTest, HeightFactorByScreenResolution) {
  const ScalingCase cases[] = {
      {192, false, {}},        {193, false, {}},        {194, true, {233, 387}},
      {241, true, {233, 387}}, {242, true, {233, 396}}, {289, true, {233, 396}},
      {290, true, {233, 455}}, {384, true, {233, 455}},
  };
  for (const ScalingCase& c : cases) {
    SCOPED_TRACE(c.dpi_sum);
    Size out{-1, -1};
    EXPECT_EQ(ScaledWindowSize(c.dpi_sum, kSkin, &out), c.scaled);
    if (c.scaled) {
      EXPECT_EQ(out, c.size);
    } else {
      EXPECT_EQ(out, (Size{-1, -1})) << "the size is left alone below 194";
    }
  }
}

}  // namespace
}  // namespace velmora
