#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace velmora {
namespace {

constexpr Rect kScreen{0, 0, 1400, 900};
constexpr Size kExpanded{229, 380};
constexpr Size kCollapsed{229, 148};
constexpr PlacementRoom kRoom{kScreen, kExpanded, kCollapsed};

Rect WindowAt(int left, int top, Size size = kExpanded) {
  return {left, top, left + size.width, top + size.height};
}

struct PlaceCase {
  const char* name;
  Rect screen;
  Rect game_area;
  Rect window;
  Placement expected;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class PlaceBesideGameTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideGameTest, PicksTheNearestFreePlace) {
  const PlaceCase& c = GetParam();
  const Placement got = PlaceBesideGame({c.screen, c.game_area, c.window, kExpanded, kCollapsed});
  EXPECT_EQ(got.side, c.expected.side) << PlacementSideName(got.side);
  EXPECT_EQ(got.top_left, c.expected.top_left) << got.top_left.x << "," << got.top_left.y;
  EXPECT_EQ(got.collapse, c.expected.collapse);
}

INSTANTIATE_TEST_SUITE_P(Table, PlaceBesideGameTest,
                         ::testing::Values(
                             // Beside the game already: nothing moves.
                             PlaceCase{"clear_of_the_game",
                                       kScreen,
                                       {0, 0, 1000, 760},
                                       WindowAt(1000, 100),
                                       {PlacementSide::kStay, {1000, 100}, false}},
                             // Touching pixels are not shared: right edge exclusive.
                             PlaceCase{"touching_edge_only",
                                       kScreen,
                                       {0, 0, 1000, 760},
                                       WindowAt(1000, 0),
                                       {PlacementSide::kStay, {1000, 0}, false}},
                             // A new user's start: centred over the game; right keeps the height.
                             PlaceCase{"centred_over_game",
                                       kScreen,
                                       {10, 80, 1000, 700},
                                       WindowAt(585, 260),
                                       {PlacementSide::kRight, {1000, 260}, false}},
                             // Kept on the screen vertically when it goes right.
                             PlaceCase{"right_slid_up",
                                       kScreen,
                                       {10, 80, 1000, 700},
                                       WindowAt(700, 600),
                                       {PlacementSide::kRight, {1000, 520}, false}},
                             // One pixel too narrow on the right: left.
                             PlaceCase{"left_when_right_is_short",
                                       kScreen,
                                       {400, 0, 1172, 700},
                                       WindowAt(500, 100),
                                       {PlacementSide::kLeft, {171, 100}, false}},
                             // Exactly wide enough on the right.
                             PlaceCase{"right_exact_fit",
                                       kScreen,
                                       {400, 0, 1171, 700},
                                       WindowAt(500, 100),
                                       {PlacementSide::kRight, {1171, 100}, false}},
                             // The game spans the width: below, x kept.
                             PlaceCase{"below_full_width",
                                       kScreen,
                                       {0, 0, 1400, 500},
                                       WindowAt(300, 100),
                                       {PlacementSide::kBelow, {300, 500}, false}},
                             PlaceCase{"above_full_width",
                                       kScreen,
                                       {0, 400, 1400, 900},
                                       WindowAt(1300, 500),
                                       {PlacementSide::kAbove, {1171, 20}, false}},
                             // Only the collapsed window fits below.
                             PlaceCase{"collapsed_below",
                                       kScreen,
                                       {0, 0, 1400, 700},
                                       WindowAt(300, 100),
                                       {PlacementSide::kBelow, {300, 700}, true}},
                             // Nothing fits: the corner that covers least of the game, here the
                             // bottom right, where the game stops short.
                             PlaceCase{"corner_least_covering",
                                       kScreen,
                                       {0, 0, 1300, 800},
                                       WindowAt(300, 100),
                                       {PlacementSide::kCorner, {1171, 520}, false}},
                             PlaceCase{"corner_bottom_left",
                                       kScreen,
                                       {200, 0, 1400, 800},
                                       WindowAt(300, 100),
                                       {PlacementSide::kCorner, {0, 520}, false}},
                             // All corners cover the same: the first in the order, top right.
                             PlaceCase{"corner_tie_top_right",
                                       kScreen,
                                       {0, 0, 1400, 900},
                                       WindowAt(300, 100),
                                       {PlacementSide::kCorner, {1171, 0}, false}},
                             // A screen that does not start at 0, 0.
                             PlaceCase{"screen_offset",
                                       {100, 50, 1500, 950},
                                       {100, 50, 1100, 810},
                                       WindowAt(600, 40),
                                       {PlacementSide::kRight, {1100, 50}, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameAreaOnScreenTest, IsTheBoardWithItsMarginWithinTheWindow) {
  // Origin (210, 30) in a window at (20, 10): the board runs from x 46 to
  // 836 and y 48 to 589 on the screen.
  EXPECT_EQ(GameAreaOnScreen({20, 10, 1020, 770}, {210, 30}),
            (Rect{46 - kGameAreaMargin, 48 - kGameAreaMargin, 836 + kGameAreaMargin,
                  589 + kGameAreaMargin}));
  // A small window cuts the area to itself.
  EXPECT_EQ(GameAreaOnScreen({20, 10, 500, 300}, {210, 30}), (Rect{34, 36, 500, 300}));
}

// One tick of the tracker: what it sees and whether it asks for a move.
struct TrackStep {
  WindowId game;
  Rect game_rect;
  Point window_at;
  bool expect_move;
  Point move_to;
  bool user_placed;
};

TEST(PlacementTrackerTest, MovesOnceAndRespectsTheUsersDrag) {
  const Rect browser{0, 0, 1000, 760};
  const Rect moved_browser{300, 100, 1300, 860};
  const Point centred{585, 260};
  const Point beside{1000, 260};
  const std::vector<TrackStep> steps = {
      // Found the game under the window: moved right.
      {7, browser, centred, true, beside, false},
      // The move has not shown yet: no drag, no second request.
      {7, browser, centred, false, {}, false},
      // It has.
      {7, browser, beside, false, {}, false},
      {7, browser, beside, false, {}, false},
      // The browser moves under the window: placed again, left now.
      {7, moved_browser, beside, true, {71, 260}, false},
      {7, moved_browser, {71, 260}, false, {}, false},
      // The user drags it over the game: left there.
      {7, moved_browser, {400, 300}, false, {}, true},
      {7, browser, {400, 300}, false, {}, true},
      // A new game window: placed again.
      {8, browser, {400, 300}, true, {1000, 300}, false},
  };
  PlacementTracker tracker;
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    const TrackStep& s = steps[i];
    PlacementObservation seen;
    seen.game_window = s.game;
    seen.game_window_rect = s.game_rect;
    seen.game_area = s.game_rect;
    seen.window = WindowAt(s.window_at.x, s.window_at.y);
    bool room_asked = false;
    const std::optional<Placement> got = tracker.Observe(seen, [&] {
      room_asked = true;
      return kRoom;
    });
    EXPECT_EQ(got.has_value(), s.expect_move);
    // Only a tick that places the window learns the screen and the sizes.
    EXPECT_EQ(room_asked, s.expect_move);
    if (got && s.expect_move) {
      EXPECT_EQ(got->top_left, s.move_to);
    }
    EXPECT_EQ(tracker.user_placed(), s.user_placed);
  }
}

TEST(PlacementTrackerTest, TakesWhereTheWindowSystemPutItAfterWaiting) {
  PlacementTracker tracker;
  PlacementObservation seen;
  seen.game_window = 3;
  seen.game_window_rect = {0, 0, 1000, 760};
  seen.game_area = seen.game_window_rect;
  seen.window = WindowAt(500, 200);
  const auto room = [] { return kRoom; };
  ASSERT_TRUE(tracker.Observe(seen, room).has_value());
  // The window manager put it one pixel off: after the wait that is its
  // place, not the user's drag, and it is not asked again.
  seen.window = WindowAt(1001, 200);
  for (int tick = 0; tick < 8; ++tick) {
    SCOPED_TRACE(tick);
    EXPECT_FALSE(tracker.Observe(seen, room).has_value());
    EXPECT_FALSE(tracker.user_placed());
  }
  seen.window = WindowAt(1100, 200);
  EXPECT_FALSE(tracker.Observe(seen, room).has_value());
  EXPECT_TRUE(tracker.user_placed());
}

}  // namespace
}  // namespace velmora
