#include <gtest/gtest.h>

#include "platform/x11/x11_desktop_test.h"

namespace velmora::x11::testing {
namespace {

TEST_F(ChromiumTest, BrowserIsFoundByClassAndTitleBehindADecoy) {
  // A decoy in front, as large as the browser and with a browser-like title.
  std::unique_ptr<PlainWindow> decoy =
      MakeWindow({"vt clicks= decoy", "Decoy", {150, 100, 950, 700}});
  ASSERT_NE(decoy, nullptr);
  EXPECT_TRUE(InFrontOf(decoy->id(), window_));

  EXPECT_EQ(FindBrowserWindow(), window_);
  EXPECT_EQ(desktop_->ClassName(window_), "Chromium");
  EXPECT_TRUE(TitleHas("vt clicks=0"));
  EXPECT_TRUE(desktop_->IsVisible(window_));
  EXPECT_FALSE(desktop_->IsMinimized(window_));
  EXPECT_EQ(desktop_->Parent(window_), desktop_->DesktopWindow());
  // The page is drawn into the top-level window itself.
  EXPECT_TRUE(desktop_->ChildWindows(window_).empty());
  Rect frame;
  ASSERT_TRUE(desktop_->GetWindowRect(window_, &frame));
  EXPECT_EQ(frame.Width(), kBrowserFrame.Width());
  EXPECT_EQ(frame.Height(), kBrowserFrame.Height());
}

TEST_F(ChromiumTest, CaptureHoldsThePagePixelsExactly) {
  // LocatePattern() has found every pixel of the pattern in the capture;
  // here the same block is captured alone, through both paths.
  std::string error;
  std::unique_ptr<X11Desktop> plain = X11Desktop::Connect(display_, &error, {false});
  ASSERT_NE(plain, nullptr) << error;
  const Rect block{pattern_.x, pattern_.y, pattern_.x + kPatternWidth - 1,
                   pattern_.y + kPatternHeight - 1};
  for (X11Desktop* desktop : {desktop_.get(), plain.get()}) {
    Image image;
    ASSERT_TRUE(desktop->CaptureScreen(block, &image));
    Point at{-1, -1};
    ASSERT_TRUE(FindPattern(image, &at));
    EXPECT_EQ(at, (Point{0, 0}));
  }
}

struct ClickCase {
  MouseButton button;
  Point on_pattern;
  const char* reported;  // count, clientX, clientY and button as the page reports them
};

constexpr ClickCase kClicks[] = {
    {MouseButton::kLeft, {10, 20}, "clicks=1 at=50,60,0 "},
    {MouseButton::kRight, {3, 47}, "clicks=2 at=43,87,2 "},
    {MouseButton::kLeft, {63, 0}, "clicks=3 at=103,40,0 "},
};

TEST_F(ChromiumTest, ClickReachesThePageWhereItWasSent) {
  BringBrowserToFront();
  for (const ClickCase& c : kClicks) {
    const Point target{pattern_.x + c.on_pattern.x, pattern_.y + c.on_pattern.y};
    desktop_->SendMouseMove(target);
    EXPECT_EQ(desktop_->CursorPos(), target);
    desktop_->SendMouseButton(c.button, true);
    EXPECT_TRUE(desktop_->IsPhysicalButtonDown(c.button));
    desktop_->SendMouseButton(c.button, false);
    // The window manager may hold the pointer for a moment after a press
    // (its click bindings grab it), so the release can show a little later.
    EXPECT_TRUE(WaitUntil([&] { return !desktop_->IsPhysicalButtonDown(c.button); }));
    EXPECT_TRUE(WaitUntil([&] { return TitleHas(c.reported); }))
        << "title: " << PageTitle() << " expected " << c.reported;
  }
}

TEST_F(ChromiumTest, ControlZeroResetsAChangedZoom) {
  BringBrowserToFront();
  ASSERT_TRUE(TitleHas("zoom=1.00 "));
  // Control with the "=+" key zooms in.
  desktop_->SendKey(kKeyControl, true);
  desktop_->SendKey(0xBB, true);
  desktop_->SendKey(0xBB, false);
  desktop_->SendKey(kKeyControl, false);
  ASSERT_TRUE(WaitUntil([&] { return TitleHas("zoom=1.10 "); })) << PageTitle();

  desktop_->SendKey(kKeyControl, true);
  desktop_->SendKey(kKeyDigit0, true);
  desktop_->SendKey(kKeyDigit0, false);
  desktop_->SendKey(kKeyControl, false);
  EXPECT_TRUE(WaitUntil([&] { return TitleHas("zoom=1.00 "); })) << PageTitle();
  // At 100 % the page's pixels are on the screen unscaled again.
  EXPECT_TRUE(WaitUntil([&] { return LocatePattern(); }));
}

TEST_F(ChromiumTest, SetForegroundWindowBringsTheBrowserInFront) {
  std::unique_ptr<PlainWindow> decoy = MakeWindow({"velmora cover", "Decoy", {150, 100, 700, 600}});
  ASSERT_NE(decoy, nullptr);
  ASSERT_TRUE(WaitUntil([&] { return desktop_->ForegroundWindow() == decoy->id(); }));
  // The pattern lies under the decoy now.
  EXPECT_EQ(desktop_->WindowFromPoint(pattern_), decoy->id());

  BringBrowserToFront();
  EXPECT_TRUE(WaitUntil([&] { return desktop_->WindowFromPoint(pattern_) == window_; }));
  EXPECT_TRUE(InFrontOf(window_, decoy->id()));
}

TEST_F(ChromiumTest, BrowserClosedAfterListingFailsQuietly) {
  const WindowId window = window_;
  browser_.reset();  // kills the browser
  ASSERT_TRUE(WaitUntil([&] { return !desktop_->IsWindow(window); }));
  Rect rect;
  EXPECT_FALSE(desktop_->GetWindowRect(window, &rect));
  EXPECT_EQ(desktop_->Title(window), "");
  EXPECT_FALSE(desktop_->SetForegroundWindow(window));
  EXPECT_FALSE(Listed(window));
  EXPECT_FALSE(desktop_->ConnectionLost());
}

}  // namespace
}  // namespace velmora::x11::testing
