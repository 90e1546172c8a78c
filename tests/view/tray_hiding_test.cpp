#include "view/tray_hiding.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/play_cycle.h"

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

TEST(TrayHidingTest, TheTrayHideTimerHidesTheWindowAndEveryOtherTimerGoesToThePlayCycle) {
  struct Case {
    int id;
    bool hides;
  };
  const Case cases[] = {
      {kTrayHideTimer, true},       {kMonitorTimer, false},        {kStepTimer, false},
      {kPlayTimeLimitTimer, false}, {kPlayTimeTimer, false},       {kShowPlayTimeTimer, false},
      {kFrontWatchdogTimer, false}, {kShowHintFinishTimer, false}, {kStepFinishTimer, false},
      {kTrayHideTimer - 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    int hidden = 0;
    std::vector<int> to_cycle;
    DispatchMainWindowTimer(
        c.id, [&] { ++hidden; }, [&](int id) { to_cycle.push_back(id); });
    EXPECT_EQ(hidden, c.hides ? 1 : 0);
    EXPECT_EQ(to_cycle, c.hides ? std::vector<int>{} : std::vector<int>{c.id});
  }
}

}  // namespace
}  // namespace velmora
