#include <gtest/gtest.h>

#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"
#include "platform/window_utils.h"
#include "support/call_counting_desktop.h"
#include "support/fault_injection_desktop.h"
#include "support/sim_scene.h"

namespace velmora {
namespace {

using testing::SolidImage;

constexpr ColorRef kRed = MakeColor(0xFF, 0, 0);
constexpr ColorRef kBlue = MakeColor(0, 0, 0xFF);

TEST(WindowUtilsTest, PointInWindowCountsTheFarEdgeAsInside) {
  SimDesktop desktop;
  const WindowId w = desktop.AddWindow("W", "w", Rect{300, 200, 400, 250});  // 100 x 50
  struct Case {
    int x;
    int y;
    bool inside;
  };
  const Case cases[] = {
      {0, 0, true},   {100, 0, true},  {101, 0, false}, {-1, 0, false},
      {50, 50, true}, {50, 51, false}, {50, -1, false}, {100, 50, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointInWindow(desktop, w, c.x, c.y), c.inside) << c.x << "," << c.y;
  }
}

TEST(WindowUtilsTest, WindowToScreenAddsTheOuterTopLeftCorner) {
  SimDesktop desktop;
  const WindowId top = desktop.AddWindow("W", "w", Rect{300, 200, 400, 250});
  const WindowId child = desktop.AddChild(top, "C", "", Rect{10, 20, 30, 40});
  EXPECT_EQ(WindowToScreen(desktop, top, 5, 7), (Point{305, 207}));
  EXPECT_EQ(WindowToScreen(desktop, child, 0, 0), (Point{310, 220}));
  EXPECT_EQ(WindowToScreen(desktop, top, -300, -200), (Point{0, 0}));
}

TEST(WindowUtilsTest, TopLevelWindowClimbsToBelowTheDesktop) {
  SimDesktop desktop;
  const WindowId top = desktop.AddWindow("W", "w", Rect{0, 0, 100, 100});
  const WindowId child = desktop.AddChild(top, "C", "", Rect{0, 0, 50, 50});
  const WindowId grandchild = desktop.AddChild(child, "G", "", Rect{0, 0, 5, 5});
  struct Case {
    WindowId window;
    WindowId expected;
  };
  const Case cases[] = {
      {grandchild, top},
      {child, top},
      {top, top},
      {kNoWindow, kNoWindow},
      {desktop.DesktopWindow(), desktop.DesktopWindow()},  // it has no parent
  };
  for (const Case& c : cases) EXPECT_EQ(TopLevelWindow(desktop, c.window), c.expected);
}

TEST(WindowUtilsTest, IsMouseButtonDownTestsThePhysicalButtonOfTheRole) {
  struct Case {
    bool swapped;
    MouseButton held;
    bool secondary;
    bool expected;
  };
  const Case cases[] = {
      {false, MouseButton::kLeft, false, true},   {false, MouseButton::kLeft, true, false},
      {false, MouseButton::kRight, false, false}, {false, MouseButton::kRight, true, true},
      {true, MouseButton::kLeft, false, false},   {true, MouseButton::kLeft, true, true},
      {true, MouseButton::kRight, false, true},   {true, MouseButton::kRight, true, false},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    desktop.SetButtonsSwapped(c.swapped);
    desktop.SetPhysicalButton(c.held, true);
    EXPECT_EQ(IsMouseButtonDown(desktop, c.secondary), c.expected)
        << "swapped " << c.swapped << " secondary " << c.secondary;
  }
}

TEST(WindowUtilsTest, CaptureWindowAreaShowsTheWindowAndWhatCoversIt) {
  SimDesktop desktop;
  const WindowId game = desktop.AddWindow("Game", "g", Rect{100, 100, 300, 250});
  Image content = SolidImage(200, 150, kRed);
  content.SetPixel(0, 0, kBlue);
  desktop.SetContent(game, content);
  const WindowId cover = desktop.AddWindow("Cover", "c", Rect{250, 200, 400, 400});
  desktop.SetFill(cover, kBlue);

  Image buffer(5, 5);
  ASSERT_TRUE(CaptureWindowArea(desktop, game, &buffer));
  EXPECT_EQ(buffer.width(), 201);
  EXPECT_EQ(buffer.height(), 151);
  EXPECT_EQ(buffer.GetPixel(0, 0), kBlue);  // window coordinate (0, 0)
  EXPECT_EQ(buffer.GetPixel(1, 0), kRed);
  EXPECT_EQ(buffer.GetPixel(149, 99), kRed);
  EXPECT_EQ(buffer.GetPixel(150, 100), kBlue);                         // the covering window
  EXPECT_EQ(buffer.GetPixel(200, 0), SimDesktop::kDefaultBackground);  // one past the edge
}

TEST(WindowUtilsTest, CaptureWindowAreaEmptiesTheBufferOnFailure) {
  SimDesktop desktop;
  const WindowId game = desktop.AddWindow("Game", "g", Rect{0, 0, 20, 20});

  class FailingCapture : public DesktopWrapper {
   public:
    using DesktopWrapper::DesktopWrapper;
    bool CaptureScreen(const Rect&, Image* out) override {
      *out = Image(1, 1);
      return false;
    }
  };
  FailingCapture failing(&desktop);
  Image buffer(5, 5);
  EXPECT_FALSE(CaptureWindowArea(failing, game, &buffer));
  EXPECT_TRUE(buffer.empty());

  buffer = Image(5, 5);
  desktop.Close(game);
  EXPECT_FALSE(CaptureWindowArea(desktop, game, &buffer));
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(desktop.capture_count(), 0);
}

int64_t PaintedArea(const std::vector<Rect>& rects) {
  int64_t area = 0;
  for (const Rect& r : rects) area += static_cast<int64_t>(r.Width()) * r.Height();
  return area;
}

TEST(WindowUtilsTest, CoveredRectsAreOnlyWhatLiesInFrontOfTheWindow) {
  struct Case {
    const char* name;
    bool cover_in_front;
    bool cover_shown;
    int64_t painted;
    ColorRef at_150_100;
  } cases[] = {
      // The capture's extra column and row (x 200, y 150) are masked too.
      {"in front", true, true, 51 * 51, 0},
      {"behind the window", false, true, 0, kRed},
      {"hidden", true, false, 0, kRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop desktop;
    const WindowId cover = desktop.AddWindow("Own", "o", Rect{250, 200, 400, 400});
    desktop.SetFill(cover, kBlue);
    const WindowId game = desktop.AddWindow("Game", "g", Rect{100, 100, 300, 250});
    desktop.SetContent(game, SolidImage(200, 150, kRed));
    if (c.cover_in_front) desktop.Raise(cover);
    if (!c.cover_shown) desktop.Hide(cover);
    Image buffer;
    Rect captured;
    ASSERT_TRUE(CaptureWindowArea(desktop, game, &buffer, &captured));
    EXPECT_EQ(captured, (Rect{100, 100, 300, 250}));
    Rect cover_rect;
    ASSERT_TRUE(desktop.GetWindowRect(cover, &cover_rect));
    const std::vector<Rect> rects =
        CoveredRects(desktop, game, captured, {buffer.width(), buffer.height()},
                     {{kNoWindow, cover_rect}, {game, captured}, {cover, cover_rect}});
    EXPECT_EQ(PaintedArea(rects), c.painted);
    PaintBlack(rects, &buffer);
    EXPECT_EQ(buffer.GetPixel(150, 100), c.at_150_100);
    EXPECT_EQ(buffer.GetPixel(149, 99), kRed);
  }
}

// Every read of the game masks the assistant's window: where that window
// stands beside the game, the rectangle the read asked is all the mask needs.
TEST(WindowUtilsTest, CoveredRectsAskNothingWhereNothingOverlaps) {
  SimDesktop sim;
  const WindowId beside = sim.AddWindow("Own", "o", Rect{400, 100, 600, 300});
  const WindowId game = sim.AddWindow("Game", "g", Rect{100, 100, 300, 250});
  sim.SetContent(game, SolidImage(200, 150, kRed));
  Image buffer;
  Rect captured;
  ASSERT_TRUE(CaptureWindowArea(sim, game, &buffer, &captured));
  testing::CallCountingDesktop desktop(&sim);
  Rect beside_rect;
  ASSERT_TRUE(sim.GetWindowRect(beside, &beside_rect));
  EXPECT_EQ(PaintedArea(CoveredRects(desktop, game, captured, {buffer.width(), buffer.height()},
                                     {{beside, beside_rect}})),
            0);
  EXPECT_EQ(desktop.TotalCount(), 0);
}

TEST(SendKeyChordTest, ModifierWrapsTheKey) {
  SimDesktop desktop;
  EXPECT_TRUE(SendKeyChord(desktop, kKeyControl, kKeyDigit0));
  EXPECT_EQ(desktop.EventStrings(), (std::vector<std::string>{"0 key 0x11 down", "0 key 0x30 down",
                                                              "0 key 0x30 up", "0 key 0x11 up"}));
  EXPECT_EQ(desktop.TickCount(), 0u);
}

TEST(SendKeyChordTest, ARefusedEventFailsTheChordAndLeavesNoKeyHeld) {
  struct Case {
    const char* name;
    int refused;
    bool refuse_rest;
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"modifier down refused", 1, true, {}},
      {"key down refused", 2, false, {"0 key 0x11 down", "0 key 0x11 up"}},
      {"key up refused", 3, false, {"0 key 0x11 down", "0 key 0x30 down", "0 key 0x11 up"}},
      {"modifier up refused", 4, false, {"0 key 0x11 down", "0 key 0x30 down", "0 key 0x30 up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop sim;
    testing::FaultInjectionDesktop desktop(&sim);
    desktop.RefuseInputEvent(testing::FaultInjectionDesktop::InputKind::kKey, c.refused,
                             c.refuse_rest);
    EXPECT_FALSE(SendKeyChord(desktop, kKeyControl, kKeyDigit0));
    EXPECT_EQ(sim.EventStrings(), c.delivered);
  }
}

}  // namespace
}  // namespace velmora
