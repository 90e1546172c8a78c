#include "app/elapsed_time.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(ElapsedTimeTest, HoursMinutesSecondsWithDaysDropped) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},     {59, "00:00:59"},    {61, "00:01:01"},    {3600, "01:00:00"},
      {86399, "23:59:59"}, {86400, "00:00:00"}, {90061, "01:01:01"}, {-5, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace velmora
