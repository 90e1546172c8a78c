#include "input/synthetic_input.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "support/call_counting_desktop.h"

namespace velmora {
namespace {

using testing::CallCountingDesktop;
using Strings = std::vector<std::string>;

TEST(MoveMouseAbsoluteTest, SendsOneMoveToThePixel) {
  SimDesktop desktop;
  desktop.SetTickCount(5);
  EXPECT_EQ(MoveMouseAbsolute(desktop, 960, 540), 1);
  EXPECT_EQ(desktop.EventStrings(), Strings{"5 move 960,540"});
  EXPECT_EQ(desktop.CursorPos(), (Point{960, 540}));
}

class ClickInRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = desktop_.AddWindow("Chrome_WidgetWin_1", "Cakes", Rect{100, 50, 1100, 850});
    desktop_.SetCursorPos(Point{7, 9});
    desktop_.SetTickCount(1000);
  }

  // The move execution's arguments: restore on, 20 ms, 0 ms, 8 ms.
  bool Click(int left, int top, int right, int bottom) {
    return ClickInRect(desktop_, random_, window_, left, top, right, bottom, true, 20, 0, 8);
  }

  SimDesktop desktop_;
  ScriptedRandom random_;
  WindowId window_ = kNoWindow;
};

TEST_F(ClickInRectTest, MovesPressesHoldsReleasesAndRestoresOnTheClock) {
  random_.Push(13);  // x: 10 + 13 % 20 = 23
  random_.Push(45);  // y: 30 + 45 % 40 = 35
  random_.Push(21);  // hold: 8 + 21 % 8 = 13 ms
  EXPECT_TRUE(Click(10, 30, 30, 70));
  EXPECT_EQ(desktop_.EventStrings(),
            (Strings{"1000 move 123,85", "1000 left down", "1013 left up", "1033 move 7,9"}));
  EXPECT_EQ(desktop_.CursorPos(), (Point{7, 9}));
  EXPECT_EQ(desktop_.TickCount(), 1033u);
}

TEST_F(ClickInRectTest, DelaysAndRestoreFlagCases) {
  struct Case {
    bool restore;
    int restore_delay;
    int settle_delay;
    int hold_base;
    int hold_draw;
    Strings expected;
  };
  const Case cases[] = {
      {false, 20, 0, 8, 7, {"1000 move 100,50", "1000 left down", "1015 left up"}},
      {true, 5, 3, 0, 8, {"1000 move 100,50", "1003 left down", "1003 left up", "1008 move 7,9"}},
      {false, 20, 10, 30, 15, {"1000 move 100,50", "1010 left down", "1047 left up"}},
  };
  for (const Case& c : cases) {
    desktop_.SetTickCount(1000);
    desktop_.SetCursorPos(Point{7, 9});
    desktop_.ClearEvents();
    ScriptedRandom random;
    random.Push(0);
    random.Push(0);
    random.Push(c.hold_draw);
    EXPECT_TRUE(ClickInRect(desktop_, random, window_, 0, 0, 10, 10, c.restore, c.restore_delay,
                            c.settle_delay, c.hold_base));
    EXPECT_EQ(desktop_.EventStrings(), c.expected);
  }
}

TEST_F(ClickInRectTest, PointsStayInsideTheRectangleWithoutItsFarEdges) {
  // A rectangle 6 wide from x - 3 to x + 3 gives x - 3 .. x + 2.
  const int x = 200;
  const int y = 100;
  std::set<int> xs;
  std::set<int> ys;
  SeededRandom random(12345);
  for (int i = 0; i < 200; ++i) {
    desktop_.ClearEvents();
    ASSERT_TRUE(
        ClickInRect(desktop_, random, window_, x - 3, y - 3, x + 3, y + 3, false, 20, 0, 8));
    const Point p = desktop_.events().front().point;
    xs.insert(p.x - 100);
    ys.insert(p.y - 50);
  }
  EXPECT_EQ(xs, (std::set<int>{x - 3, x - 2, x - 1, x, x + 1, x + 2}));
  EXPECT_EQ(ys, (std::set<int>{y - 3, y - 2, y - 1, y, y + 1, y + 2}));
}

TEST_F(ClickInRectTest, SwappedButtonsClickWithTheRightButton) {
  desktop_.SetButtonsSwapped(true);
  EXPECT_TRUE(Click(0, 0, 10, 10));
  EXPECT_EQ(desktop_.EventStrings(),
            (Strings{"1000 move 100,50", "1000 right down", "1008 right up", "1028 move 7,9"}));
}

TEST_F(ClickInRectTest, CursorRestoredAfterTheUserMovedItDuringTheClickGoesToTheOldPlace) {
  desktop_.MoveCursorAt(1005, Point{500, 500});
  EXPECT_TRUE(Click(0, 0, 10, 10));
  EXPECT_EQ(desktop_.CursorPos(), (Point{7, 9}));
}

TEST_F(ClickInRectTest, ClosedWindowSendsNothingAfterDrawingThePoint) {
  desktop_.Close(window_);
  random_.Push(1);
  random_.Push(2);
  random_.Push(3);
  EXPECT_FALSE(Click(0, 0, 10, 10));
  EXPECT_TRUE(desktop_.events().empty());
  EXPECT_EQ(desktop_.TickCount(), 1000u);
  EXPECT_EQ(random_.Next(), 3);  // exactly the two draws were made
}

TEST_F(ClickInRectTest, RectangleWithoutAPointSendsAndDrawsNothing) {
  struct Case {
    Rect rect;
  };
  const Case cases[] = {
      {{10, 10, 10, 20}},
      {{10, 10, 20, 10}},
      {{10, 10, 9, 20}},
      {{10, 10, 20, 5}},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    random.Push(1);
    CallCountingDesktop counting(&desktop_);
    EXPECT_FALSE(ClickInRect(counting, random, window_, c.rect.left, c.rect.top, c.rect.right,
                             c.rect.bottom, true, 20, 0, 8));
    EXPECT_EQ(counting.TotalCount(), 0);
    EXPECT_EQ(random.Next(), 1);
  }
  EXPECT_TRUE(desktop_.events().empty());
}

TEST_F(ClickInRectTest, OneByOneRectangleAlwaysHitsItsCorner) {
  random_.Push(32767);
  random_.Push(32767);
  EXPECT_TRUE(ClickInRect(desktop_, random_, window_, 4, 6, 5, 7, false, 20, 0, 8));
  EXPECT_EQ(desktop_.events().front().point, (Point{104, 56}));
}

}  // namespace
}  // namespace velmora
