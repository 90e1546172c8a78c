#include <gtest/gtest.h>

#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"
#include "support/call_counting_desktop.h"

namespace velmora {
namespace {

// Every call reaches the target unchanged: the answers through the wrapper
// equal the target's, and what is sent through it lands in the target.
TEST(DesktopWrapperTest, ForwardsEveryCall) {
  SimDesktop sim;
  sim.SetScreenSize(Size{800, 600});
  sim.SetLogicalDpi(144);
  sim.SetButtonsSwapped(true);
  sim.SetPhysicalButton(MouseButton::kRight, true);
  sim.SetTickCount(77);
  sim.SetCursorPos(Point{3, 4});
  const WindowId back = sim.AddWindow("Back", "back title", Rect{0, 0, 500, 500});
  const WindowId front = sim.AddWindow("Front", "front title", Rect{10, 20, 300, 400});
  const WindowId child = sim.AddChild(front, "Child", "child title", Rect{5, 5, 50, 50});
  sim.Minimize(back);
  sim.Hide(child);
  sim.Activate(front);

  DesktopWrapper wrapper(&sim);
  EXPECT_EQ(wrapper.target(), &sim);
  EXPECT_EQ(wrapper.TopLevelWindows(), sim.TopLevelWindows());
  EXPECT_EQ(wrapper.ChildWindows(front), sim.ChildWindows(front));
  EXPECT_EQ(wrapper.DesktopWindow(), sim.DesktopWindow());
  EXPECT_EQ(wrapper.Parent(child), front);
  for (WindowId w : {back, front, child}) {
    EXPECT_EQ(wrapper.IsWindow(w), sim.IsWindow(w));
    EXPECT_EQ(wrapper.IsVisible(w), sim.IsVisible(w));
    EXPECT_EQ(wrapper.IsMinimized(w), sim.IsMinimized(w));
    EXPECT_EQ(wrapper.Title(w), sim.Title(w));
    EXPECT_EQ(wrapper.ClassName(w), sim.ClassName(w));
    Rect through;
    Rect direct;
    EXPECT_EQ(wrapper.GetWindowRect(w, &through), sim.GetWindowRect(w, &direct));
    EXPECT_EQ(through, direct);
  }
  EXPECT_FALSE(wrapper.IsVisible(child));
  EXPECT_TRUE(wrapper.IsMinimized(back));
  EXPECT_EQ(wrapper.WindowFromPoint(Point{20, 30}), front);
  EXPECT_EQ(wrapper.ForegroundWindow(), front);
  EXPECT_EQ(wrapper.ScreenSize(), (Size{800, 600}));
  EXPECT_EQ(wrapper.LogicalDpi(), 144);
  EXPECT_EQ(wrapper.CursorPos(), (Point{3, 4}));
  EXPECT_TRUE(wrapper.ButtonsSwapped());
  EXPECT_TRUE(wrapper.IsPhysicalButtonDown(MouseButton::kRight));
  EXPECT_FALSE(wrapper.IsPhysicalButtonDown(MouseButton::kLeft));
  EXPECT_EQ(wrapper.TickCount(), 77u);

  Image through;
  Image direct;
  EXPECT_TRUE(wrapper.CaptureScreen(Rect{0, 0, 40, 40}, &through));
  EXPECT_TRUE(sim.CaptureScreen(Rect{0, 0, 40, 40}, &direct));
  EXPECT_EQ(through, direct);

  EXPECT_TRUE(wrapper.ResizeWindow(front, 100, 100));
  Rect rect;
  sim.GetWindowRect(front, &rect);
  EXPECT_EQ(rect, (Rect{10, 20, 110, 120}));
  EXPECT_TRUE(wrapper.SetForegroundWindow(child));
  EXPECT_EQ(sim.foreground_requests(), 1);

  wrapper.Sleep(3);
  wrapper.SendMouseMove(Point{9, 8});
  wrapper.SendMouseButton(MouseButton::kLeft, true);
  wrapper.SendKey(kKeyDigit0, false);
  EXPECT_EQ(sim.EventStrings(),
            (std::vector<std::string>{"80 move 9,8", "80 left down", "80 key 0x30 up"}));
}

TEST(CallCountingDesktopTest, CountsCallsByName) {
  SimDesktop sim;
  testing::CallCountingDesktop counting(&sim);
  counting.TopLevelWindows();
  counting.TopLevelWindows();
  counting.Sleep(1);
  EXPECT_EQ(counting.Count("TopLevelWindows"), 2);
  EXPECT_EQ(counting.Count("Sleep"), 1);
  EXPECT_EQ(counting.Count("CaptureScreen"), 0);
  EXPECT_EQ(counting.TotalCount(), 3);
  EXPECT_EQ(sim.TickCount(), 1u);
  counting.ResetCounts();
  EXPECT_EQ(counting.TotalCount(), 0);
}

}  // namespace
}  // namespace velmora
