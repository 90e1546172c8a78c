#include "view/tray_hiding.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(TrayHidingTest, OnlyAFreshMinimiseWithTheOptionAndATrayHides) {
  // Every combination; only the first hides.
  for (int bits = 0; bits < 16; ++bits) {
    const bool minimised_now = (bits & 1) == 0;
    const bool was_minimised = (bits & 2) != 0;
    const bool option = (bits & 4) == 0;
    const bool tray = (bits & 8) == 0;
    SCOPED_TRACE(::testing::Message() << "now " << minimised_now << " before " << was_minimised
                                      << " option " << option << " tray " << tray);
    EXPECT_EQ(StartsHidingIntoTray(minimised_now, was_minimised, option, tray), bits == 0);
  }
}

}  // namespace
}  // namespace velmora
