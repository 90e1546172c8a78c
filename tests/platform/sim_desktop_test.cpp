#include "platform/sim/sim_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/sim_scene.h"

namespace velmora {
namespace {

using testing::SolidImage;

constexpr ColorRef kRed = MakeColor(0xFF, 0, 0);
constexpr ColorRef kGreen = MakeColor(0, 0xFF, 0);
constexpr ColorRef kBlue = MakeColor(0, 0, 0xFF);
constexpr ColorRef kYellow = MakeColor(0xFF, 0xFF, 0);

ColorRef ScreenPixel(SimDesktop& desktop, int x, int y) {
  Image one;
  EXPECT_TRUE(desktop.CaptureScreen(Rect{x, y, x, y}, &one));
  return one.GetPixel(0, 0);
}

TEST(SimDesktopTest, NewWindowsStackInFrontAndRaiseLowerReorder) {
  SimDesktop desktop;
  const WindowId a = desktop.AddWindow("A", "a", Rect{0, 0, 10, 10});
  const WindowId b = desktop.AddWindow("B", "b", Rect{0, 0, 10, 10});
  const WindowId c = desktop.AddWindow("C", "c", Rect{0, 0, 10, 10});
  EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{c, b, a}));
  desktop.Raise(a);
  EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{a, c, b}));
  desktop.Lower(c);
  EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{a, b, c}));
}

TEST(SimDesktopTest, ChildRectanglesFollowTheirParent) {
  SimDesktop desktop;
  const WindowId top = desktop.AddWindow("Top", "t", Rect{100, 50, 600, 450});
  const WindowId child = desktop.AddChild(top, "Child", "", Rect{10, 20, 110, 70});
  const WindowId grandchild = desktop.AddChild(child, "Grand", "", Rect{1, 2, 11, 12});
  Rect rect;
  ASSERT_TRUE(desktop.GetWindowRect(grandchild, &rect));
  EXPECT_EQ(rect, (Rect{111, 72, 121, 82}));
  desktop.MoveWindow(top, 0, 0);
  ASSERT_TRUE(desktop.GetWindowRect(child, &rect));
  EXPECT_EQ(rect, (Rect{10, 20, 110, 70}));
  EXPECT_EQ(desktop.Parent(grandchild), child);
  EXPECT_EQ(desktop.Parent(top), desktop.DesktopWindow());
  EXPECT_EQ(desktop.Parent(desktop.DesktopWindow()), kNoWindow);
}

TEST(SimDesktopTest, ChildWindowsListsParentsBeforeTheirChildren) {
  SimDesktop desktop;
  const WindowId top = desktop.AddWindow("Top", "t", Rect{0, 0, 100, 100});
  const WindowId first = desktop.AddChild(top, "First", "", Rect{0, 0, 10, 10});
  const WindowId inner = desktop.AddChild(first, "Inner", "", Rect{0, 0, 5, 5});
  const WindowId second = desktop.AddChild(top, "Second", "", Rect{0, 0, 10, 10});
  // The later sibling is in front, and siblings are listed front to back.
  EXPECT_EQ(desktop.ChildWindows(top), (std::vector<WindowId>{second, first, inner}));
  EXPECT_TRUE(desktop.ChildWindows(inner).empty());
}

TEST(SimDesktopTest, WindowFromPointHonoursStackingChildrenAndState) {
  SimDesktop desktop;
  const WindowId back = desktop.AddWindow("Back", "b", Rect{0, 0, 200, 200});
  const WindowId front = desktop.AddWindow("Front", "f", Rect{100, 100, 300, 300});
  const WindowId child = desktop.AddChild(front, "Child", "", Rect{50, 50, 100, 100});
  const WindowId hidden_child = desktop.AddChild(front, "Hidden", "", Rect{0, 0, 20, 20});
  desktop.Hide(hidden_child);

  struct Case {
    Point point;
    WindowId expected;
  };
  const Case cases[] = {
      {{50, 50}, back},
      {{120, 120}, front},
      {{150, 150}, child},
      {{199, 199}, child},
      {{200, 200}, front},
      {{250, 250}, front},
      {{100, 100}, front},      // the hidden child is not
                                // hit
      {{300, 300}, kNoWindow},  // right and bottom edges are outside
      {{-1, 10}, kNoWindow},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop.WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
  }

  desktop.Minimize(front);
  EXPECT_EQ(desktop.WindowFromPoint(Point{150, 150}), back);
  desktop.Restore(front);
  desktop.Hide(front);
  EXPECT_EQ(desktop.WindowFromPoint(Point{150, 150}), back);
  EXPECT_FALSE(desktop.IsVisible(child));
}

TEST(SimDesktopTest, CaptureComposesWindowsBackToFront) {
  SimDesktop desktop;
  desktop.SetBackground(kYellow);
  const WindowId back = desktop.AddWindow("Back", "b", Rect{0, 0, 100, 100});
  desktop.SetFill(back, kRed);
  const WindowId front = desktop.AddWindow("Front", "f", Rect{50, 50, 150, 150});
  desktop.SetContent(front, SolidImage(20, 20, kGreen));
  const WindowId child = desktop.AddChild(front, "Child", "", Rect{90, 90, 200, 200});
  desktop.SetContent(child, SolidImage(200, 200, kBlue));

  struct Case {
    Point point;
    ColorRef expected;
  };
  const Case cases[] = {
      {{10, 10}, kRed},                            // back window fill
      {{60, 60}, kGreen},                          // front window content
      {{80, 80}, SimDesktop::kDefaultWindowFill},  // front window beyond its content
      {{140, 140}, kBlue},                         // child content
      {{149, 149}, kBlue},
      {{150, 150}, kYellow},  // child clipped to its parent
      {{120, 20}, kYellow},   // background
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenPixel(desktop, c.point.x, c.point.y), c.expected)
        << c.point.x << "," << c.point.y;
  }
}

TEST(SimDesktopTest, CaptureIsInclusiveAndBlackOffScreen) {
  SimDesktop desktop;
  desktop.SetScreenSize(Size{100, 80});
  desktop.SetBackground(kYellow);
  Image out;
  ASSERT_TRUE(desktop.CaptureScreen(Rect{95, 75, 104, 84}, &out));
  EXPECT_EQ(out.width(), 10);
  EXPECT_EQ(out.height(), 10);
  EXPECT_EQ(out.GetPixel(4, 4), kYellow);
  EXPECT_EQ(out.GetPixel(5, 4), 0x000000u);
  EXPECT_EQ(out.GetPixel(4, 5), 0x000000u);
}

// A capture into a picture of its size, as every read of the same window
// makes, fills it in place: the same pixels as a capture into a new picture,
// with nothing left of what the picture held, on and off the screen.
TEST(SimDesktopTest, CaptureIntoAPictureOfItsSizeEqualsANewCapture) {
  SimDesktop desktop;
  desktop.SetScreenSize(Size{100, 80});
  desktop.SetBackground(kYellow);
  const WindowId w = desktop.AddWindow("W", "w", Rect{10, 10, 60, 50});
  desktop.SetContent(w, SolidImage(30, 20, kBlue));
  const Rect rects[] = {
      {0, 0, 99, 79},     // the whole screen
      {5, 5, 40, 30},     // the window and the background around it
      {90, 70, 109, 89},  // beyond the right and bottom edges
      {-10, -5, 20, 15},  // beyond the left and top edges
      {120, 0, 129, 9},   // wholly off the screen
  };
  for (const Rect& r : rects) {
    SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
    Image fresh;
    ASSERT_TRUE(desktop.CaptureScreen(r, &fresh));
    Image reused(fresh.width(), fresh.height(), kRed);
    ASSERT_TRUE(desktop.CaptureScreen(r, &reused));
    ASSERT_EQ(reused.size_bytes(), fresh.size_bytes());
    EXPECT_TRUE(std::equal(fresh.bits(), fresh.bits() + fresh.size_bytes(), reused.bits()));
  }
}

// A window's fill shows only where its content does not reach, also in the
// parts around an opaque child; every pixel of a reused picture is written.
TEST(SimDesktopTest, FillShowsAroundContentOfEverySize) {
  struct Case {
    const char* name;
    Size content;
    bool child;
  };
  const Case cases[] = {
      {"no content", {0, 0}, false},
      {"smaller content", {20, 15}, false},
      {"content of the window's size", {60, 50}, false},
      {"content larger than the window", {80, 70}, false},
      {"content as wide as the window", {60, 10}, false},
      {"content as tall as the window", {5, 50}, false},
      {"smaller content, child", {20, 15}, true},
      {"content ending in the child", {30, 25}, true},
      {"content of the window's size, child", {60, 50}, true},
      {"content as tall as the window, child", {5, 50}, true},
  };
  const Rect window_rect{10, 10, 70, 60};
  const Rect child_rect{15, 12, 40, 30};  // relative to the window
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop;
    desktop.SetScreenSize(Size{100, 80});
    desktop.SetBackground(kYellow);
    const WindowId w = desktop.AddWindow("W", "w", window_rect);
    desktop.SetFill(w, kRed);
    if (c.content.width > 0) {
      desktop.SetContent(w, SolidImage(c.content.width, c.content.height, kGreen));
    }
    if (c.child) {
      const WindowId child = desktop.AddChild(w, "Child", "", child_rect);
      desktop.SetFill(child, kBlue);
    }
    Image out(100, 80, 0x123456);
    ASSERT_TRUE(desktop.CaptureScreen(Rect{0, 0, 99, 79}, &out));
    int wrong = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        const int wx = x - window_rect.left;
        const int wy = y - window_rect.top;
        ColorRef expected = kYellow;
        if (x >= window_rect.left && x < window_rect.right && y >= window_rect.top &&
            y < window_rect.bottom) {
          if (c.child && wx >= child_rect.left && wx < child_rect.right && wy >= child_rect.top &&
              wy < child_rect.bottom) {
            expected = kBlue;
          } else if (wx < c.content.width && wy < c.content.height) {
            expected = kGreen;
          } else {
            expected = kRed;
          }
        }
        if (out.GetPixel(x, y) != expected && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(SimDesktopTest, BadRectanglesAreRefusedAndEveryCaptureCounted) {
  SimDesktop desktop;
  Image out(3, 3);
  EXPECT_FALSE(desktop.CaptureScreen(Rect{10, 0, 8, 9}, &out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(desktop.CaptureScreen(Rect{10, 0, 10, 0}, &out));
  EXPECT_EQ(out.width(), 1);
  EXPECT_EQ(desktop.capture_count(), 2);
}

TEST(SimDesktopTest, MinimisedAndHiddenWindowsAreNotPainted) {
  SimDesktop desktop;
  desktop.SetBackground(kYellow);
  const WindowId w = desktop.AddWindow("W", "w", Rect{0, 0, 10, 10});
  desktop.SetFill(w, kRed);
  desktop.Minimize(w);
  EXPECT_EQ(ScreenPixel(desktop, 5, 5), kYellow);
  desktop.Restore(w);
  EXPECT_EQ(ScreenPixel(desktop, 5, 5), kRed);
  desktop.Hide(w);
  EXPECT_EQ(ScreenPixel(desktop, 5, 5), kYellow);
  EXPECT_TRUE(desktop.IsWindow(w));
}

TEST(SimDesktopTest, ClosedWindowsAndTheirChildrenAreGone) {
  SimDesktop desktop;
  const WindowId top = desktop.AddWindow("Top", "title", Rect{0, 0, 100, 100});
  const WindowId child = desktop.AddChild(top, "Child", "c", Rect{0, 0, 10, 10});
  desktop.Activate(top);
  ASSERT_TRUE(desktop.Close(top));
  Rect rect{1, 2, 3, 4};
  for (WindowId w : {top, child}) {
    EXPECT_FALSE(desktop.IsWindow(w));
    EXPECT_FALSE(desktop.IsVisible(w));
    EXPECT_EQ(desktop.Title(w), "");
    EXPECT_EQ(desktop.ClassName(w), "");
    EXPECT_FALSE(desktop.GetWindowRect(w, &rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_FALSE(desktop.SetForegroundWindow(w));
    EXPECT_FALSE(desktop.ResizeWindow(w, 5, 5));
  }
  EXPECT_EQ(desktop.ForegroundWindow(), kNoWindow);
  EXPECT_TRUE(desktop.TopLevelWindows().empty());
  const WindowId next = desktop.AddWindow("Next", "n", Rect{0, 0, 1, 1});
  EXPECT_NE(next, top);
  EXPECT_NE(next, child);
}

TEST(SimDesktopTest, SetForegroundRaisesTheTopLevelWindow) {
  SimDesktop desktop;
  const WindowId a = desktop.AddWindow("A", "a", Rect{0, 0, 10, 10});
  const WindowId a_child = desktop.AddChild(a, "AC", "", Rect{0, 0, 5, 5});
  const WindowId b = desktop.AddWindow("B", "b", Rect{0, 0, 10, 10});
  desktop.Activate(b);

  EXPECT_EQ(desktop.ForegroundWindow(), b);
  EXPECT_EQ(desktop.TopLevelWindows().front(), b);

  EXPECT_TRUE(desktop.SetForegroundWindow(a_child));
  EXPECT_EQ(desktop.ForegroundWindow(), a);
  EXPECT_EQ(desktop.TopLevelWindows().front(), a);
  EXPECT_EQ(desktop.foreground_requests(), 1);

  desktop.Minimize(a);
  EXPECT_EQ(desktop.ForegroundWindow(), kNoWindow);
  desktop.Activate(a_child);
  EXPECT_EQ(desktop.ForegroundWindow(), a);
  EXPECT_FALSE(desktop.IsMinimized(a));
}

TEST(SimDesktopTest, ResizeKeepsPositionAndStacking) {
  SimDesktop desktop;
  const WindowId a = desktop.AddWindow("A", "a", Rect{10, 20, 110, 220});
  const WindowId b = desktop.AddWindow("B", "b", Rect{0, 0, 10, 10});
  ASSERT_TRUE(desktop.ResizeWindow(a, 843, 700));
  Rect rect;
  desktop.GetWindowRect(a, &rect);
  EXPECT_EQ(rect, (Rect{10, 20, 853, 720}));
  EXPECT_EQ(desktop.TopLevelWindows(), (std::vector<WindowId>{b, a}));
  EXPECT_FALSE(desktop.ResizeWindow(a, -1, 5));
  EXPECT_EQ(desktop.resize_requests(), 2);
}

TEST(SimDesktopTest, AnchoredChildrenFollowTheirParentsEdgesOnResize) {
  SimDesktop desktop;
  const WindowId frame = desktop.AddWindow("Frame", "f", Rect{100, 100, 1100, 900});
  const WindowId page = desktop.AddChild(frame, "Page", "", Rect{8, 80, 992, 792});
  const WindowId inner = desktop.AddChild(page, "Inner", "", Rect{0, 0, 984, 712});
  const WindowId badge = desktop.AddChild(frame, "Badge", "", Rect{0, 0, 30, 30});
  desktop.AnchorToParentEdges(page);
  desktop.AnchorToParentEdges(inner);
  EXPECT_FALSE(desktop.AnchorToParentEdges(frame));  // top-level windows have no such parent

  ASSERT_TRUE(desktop.ResizeWindow(frame, 859, 688));
  struct Case {
    WindowId window;
    Rect expected;
  };
  const Case cases[] = {
      {frame, {100, 100, 959, 788}},
      {page, {108, 180, 951, 780}},  // 843 x 600
      {inner, {108, 180, 951, 780}},
      {badge, {100, 100, 130, 130}},
  };
  for (const Case& c : cases) {
    Rect rect;
    ASSERT_TRUE(desktop.GetWindowRect(c.window, &rect));
    EXPECT_EQ(rect, c.expected);
  }
  ASSERT_TRUE(desktop.ResizeWindow(frame, 10, 10));
  Rect rect;
  desktop.GetWindowRect(page, &rect);
  EXPECT_EQ(rect, (Rect{108, 180, 108, 180}));  // shrinks to nothing, never below
}

TEST(SimDesktopTest, SleepAdvancesTheClockAcrossTheWrap) {
  SimDesktop desktop;
  desktop.SetTickCount(0xFFFFFFF0u);
  desktop.Sleep(0x20);
  EXPECT_EQ(desktop.TickCount(), 0x10u);
  desktop.Sleep(-5);
  EXPECT_EQ(desktop.TickCount(), 0x10u);
}

TEST(SimDesktopTest, ScriptedUserHoldsButtonsOverTickIntervals) {
  struct Case {
    uint32_t from;
    uint32_t to;
    uint32_t now;
    bool held;
  };
  const Case cases[] = {
      {100, 200, 99, false},
      {100, 200, 100, true},
      {100, 200, 199, true},
      {100, 200, 200, false},
      {0xFFFFFFF0u, 0x10, 0xFFFFFFFFu, true},  // across the wrap
      {0xFFFFFFF0u, 0x10, 0x0F, true},
      {0xFFFFFFF0u, 0x10, 0x10, false},
      {0xFFFFFFF0u, 0x10, 0xFFFFFFEFu, false},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    desktop.HoldButton(MouseButton::kLeft, c.from, c.to);
    desktop.SetTickCount(c.now);
    EXPECT_EQ(desktop.IsPhysicalButtonDown(MouseButton::kLeft), c.held)
        << c.from << ".." << c.to << " at " << c.now;
    EXPECT_FALSE(desktop.IsPhysicalButtonDown(MouseButton::kRight));
  }
}

TEST(SimDesktopTest, ReleasingOrResettingTheUserForgetsScriptedHolds) {
  SimDesktop desktop;
  desktop.SetTickCount(150);
  desktop.HoldButton(MouseButton::kLeft, 100, 200);
  desktop.HoldButton(MouseButton::kRight, 100, 200);
  desktop.SetPhysicalButton(MouseButton::kLeft, false);
  EXPECT_FALSE(desktop.IsPhysicalButtonDown(MouseButton::kLeft)) << "released: the hold is gone";
  EXPECT_TRUE(desktop.IsPhysicalButtonDown(MouseButton::kRight)) << "the other button's stays";

  desktop.HoldButton(MouseButton::kLeft, 100, 200);
  desktop.SetPhysicalButton(MouseButton::kLeft, true);
  desktop.MoveCursorAt(300, Point{30, 30});
  desktop.ResetUser();
  EXPECT_FALSE(desktop.IsPhysicalButtonDown(MouseButton::kLeft));
  EXPECT_FALSE(desktop.IsPhysicalButtonDown(MouseButton::kRight));
  const Point cursor = desktop.CursorPos();
  desktop.Sleep(200);
  EXPECT_EQ(desktop.CursorPos(), cursor) << "no scripted move is left to fire";
}

TEST(SimDesktopTest, ScriptedCursorMovesFireInTickOrderAsTheClockPasses) {
  SimDesktop desktop;
  desktop.SetTickCount(0xFFFFFFFAu);
  desktop.MoveCursorAt(4, Point{40, 40});
  desktop.MoveCursorAt(0xFFFFFFFEu, Point{10, 10});
  desktop.MoveCursorAt(0xFFFFFFFAu, Point{1, 1});  // now: at once
  EXPECT_EQ(desktop.CursorPos(), (Point{1, 1}));
  desktop.Sleep(3);
  EXPECT_EQ(desktop.CursorPos(), (Point{1, 1}));
  desktop.Sleep(1);
  EXPECT_EQ(desktop.CursorPos(), (Point{10, 10}));
  desktop.Sleep(100);  // passes tick 4 after the wrap
  EXPECT_EQ(desktop.CursorPos(), (Point{40, 40}));
}

TEST(SimDesktopTest, SyntheticInputIsLoggedWithTicks) {
  SimDesktop desktop;
  desktop.SetTickCount(7);
  desktop.SendMouseMove(Point{5, 6});
  desktop.Sleep(3);
  desktop.SendMouseButton(MouseButton::kLeft, true);
  desktop.SendMouseButton(MouseButton::kRight, false);
  desktop.SendKey(kKeyControl, true);
  desktop.SendKey(kKeyDigit0, false);
  EXPECT_EQ(desktop.EventStrings(),
            (std::vector<std::string>{"7 move 5,6", "10 left down", "10 right up",
                                      "10 key 0x11 down", "10 key 0x30 up"}));
  EXPECT_EQ(desktop.CursorPos(), (Point{5, 6}));
  // Synthetic buttons are not the user's hand on the mouse.
  EXPECT_FALSE(desktop.IsPhysicalButtonDown(MouseButton::kLeft));
}

TEST(SimDesktopTest, CursorStaysOnTheScreen) {
  SimDesktop desktop;
  desktop.SetScreenSize(Size{640, 480});
  desktop.SendMouseMove(Point{700, -3});
  EXPECT_EQ(desktop.CursorPos(), (Point{639, 0}));
  EXPECT_EQ(desktop.events().back().point, (Point{700, -3}));
}

}  // namespace
}  // namespace velmora
