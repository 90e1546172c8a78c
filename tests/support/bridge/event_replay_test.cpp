#include "bridge/event_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"

namespace velmora::bridge {
namespace {

// The real browser's page on the screen.
constexpr Rect kPage{100, 50, 948, 650};

BrowserEvent Parse(const std::string& line) {
  std::optional<BrowserEvent> event = ParseBrowserEvent(line);
  EXPECT_TRUE(event.has_value()) << line;
  return event.value_or(BrowserEvent{});
}

struct ReplayCase {
  std::string name;
  std::vector<std::string> lines;
  std::vector<ReplayOutcome> outcomes;
  std::vector<std::string> sent;  // the sim desktop's input log
};

class EventReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(EventReplayTest, SendsWhatTheFakeBrowserReceivedAtTheSamePagePoint) {
  const ReplayCase& c = GetParam();
  SimDesktop desktop;
  EventReplayer replayer(desktop);
  std::vector<ReplayOutcome> outcomes;
  for (const std::string& line : c.lines) outcomes.push_back(replayer.Replay(Parse(line), kPage));
  EXPECT_EQ(outcomes, c.outcomes);
  EXPECT_EQ(desktop.EventStrings(), c.sent);
}

using enum ReplayOutcome;

INSTANTIATE_TEST_SUITE_P(
    Cases, EventReplayTest,
    ::testing::Values(
        ReplayCase{"Click",
                   {"left-down 412,300", "left-up 412,300"},
                   {kReplayed, kReplayed},
                   {"0 move 512,350", "0 left down", "0 left up"}},
        // Wine may report the release at an earlier cursor place.
        ReplayCase{"ReleaseWherePressed",
                   {"right-down 0,0", "right-up 700,20"},
                   {kReplayed, kReplayed},
                   {"0 move 100,50", "0 right down", "0 right up"}},
        ReplayCase{
            "LastPagePixel", {"left-down 847,599"}, {kReplayed}, {"0 move 947,649", "0 left down"}},
        ReplayCase{"PressBeyondThePage",
                   {"left-down 848,10", "left-down 10,600", "left-down -1,10", "left-up 10,10"},
                   {kOutsidePage, kOutsidePage, kOutsidePage, kNotHeld},
                   {}},
        ReplayCase{
            "ReleaseWithoutPress", {"left-up 10,10", "key-up 0x30"}, {kNotHeld, kNotHeld}, {}},
        ReplayCase{"KeyChord",
                   {"key-down 0x11", "key-down 0x30", "key-up 0x30", "key-up 0x11"},
                   {kReplayed, kReplayed, kReplayed, kReplayed},
                   {"0 key 0x11 down", "0 key 0x30 down", "0 key 0x30 up", "0 key 0x11 up"}}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

TEST(EventReplayerTest, LetsGoOfWhatItStillHoldsAtTheEnd) {
  SimDesktop desktop;
  {
    EventReplayer replayer(desktop);
    replayer.Replay(Parse("left-down 5,6"), kPage);
    replayer.Replay(Parse("key-down 0x11"), kPage);
    desktop.ClearEvents();
  }
  EXPECT_EQ(desktop.EventStrings(), (std::vector<std::string>{"0 left up", "0 key 0x11 up"}));
}

// Refuses every synthetic event, as an X server whose XTEST went away.
class RefusingDesktop : public DesktopWrapper {
 public:
  using DesktopWrapper::DesktopWrapper;
  bool SendMouseMove(Point) override { return false; }
  bool SendMouseButton(MouseButton, bool) override { return false; }
  bool SendKey(KeyCode, bool) override { return false; }
};

TEST(EventReplayerTest, ARefusedPressIsNotHeld) {
  SimDesktop sim;
  RefusingDesktop desktop(&sim);
  EventReplayer replayer(desktop);
  EXPECT_EQ(replayer.Replay(Parse("left-down 5,6"), kPage), kRefused);
  EXPECT_EQ(replayer.Replay(Parse("key-down 0x11"), kPage), kRefused);
  EXPECT_EQ(replayer.Replay(Parse("left-up 5,6"), kPage), kNotHeld);
}

}  // namespace
}  // namespace velmora::bridge
