// The Win32 desktop against real windows of another process (the fake
// browser), under Wine or on Windows: the window search, the capture, clicks
// and keys as they arrive in the page, and the page fit of the locator.
#include "platform/win32/win32_desktop.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "game/picture_ids.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/png_file.h"
#include "input/synthetic_input.h"
#include "platform/win32/fake_browser_process.h"
#include "util/wide_text.h"
#include "platform/window_utils.h"
#include "util/random_source.h"

namespace velmora {
namespace {

using testing::FakeBrowser;
using testing::FakeBrowserOptions;
using Strings = std::vector<std::string>;

std::string Narrow(const std::wstring& wide) {
  return win32::ToUtf8(wide);
}

// Writes `picture` as a BMP in the test folder; its path.
std::wstring WritePicture(const Image& picture, const std::wstring& name) {
  const std::wstring path = testing::TestFolder() + L"\\" + name;
  EXPECT_TRUE(WriteBmpFile(picture, Narrow(path)));
  return path;
}

Image Fixture(const std::string& name) {
  return ReadPngFile(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/" + name);
}

Rect RectOf(Desktop& desktop, WindowId window) {
  Rect r{};
  desktop.GetWindowRect(window, &r);
  return r;
}

// The page point as window-relative coordinates of the browser window.
Point PageToWindow(Desktop& desktop, const FakeBrowser& browser, Point page) {
  const Rect frame = RectOf(desktop, browser.window());
  const Rect area = RectOf(desktop, browser.page());
  return Point{area.left - frame.left + page.x, area.top - frame.top + page.y};
}

// Wine moves the cursor after SendInput has returned, when its X11 driver
// has seen the move; Windows does it before. This waits for the move to land
// and answers with where the cursor is.
Point CursorAfterMove(Desktop& desktop, Point expected) {
  Point now = desktop.CursorPos();
  for (int i = 0; i < 200 && !(now == expected); ++i) {
    Sleep(10);
    now = desktop.CursorPos();
  }
  return now;
}

// Clear of every window the tests make.
constexpr Point kParking{1250, 940};

class Win32DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under Wine a window that appears or goes away under the X pointer
    // reports the pointer's place, late, as a cursor move; with the pointer
    // parked (SetCursorPos moves the X pointer too) no window of these tests
    // appears under it. A late report from earlier tests may undo the first
    // parking, so it is repeated until it holds.
    bool parked = false;
    for (int attempt = 0; attempt < 10 && !parked; ++attempt) {
      SetCursorPos(kParking.x, kParking.y);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
      Sleep(50);
      parked = CursorAfterMove(desktop_, kParking) == kParking;
    }
    ASSERT_TRUE(parked);
  }

  // Starts a browser; a failure to start ends the test.
  FakeBrowser& Start(const FakeBrowserOptions& options) {
    browsers_.push_back(std::make_unique<FakeBrowser>());
    std::string why;
    EXPECT_TRUE(browsers_.back()->Start(options, &why)) << why;
    return *browsers_.back();
  }

  win32::Win32Desktop desktop_;
  std::vector<std::unique_ptr<FakeBrowser>> browsers_;
};

TEST_F(Win32DesktopTest, ReadsTheWindowTreeOfAnotherProcess) {
  FakeBrowser& back = Start({});
  FakeBrowserOptions front_options;
  front_options.at = {300, 200};
  FakeBrowser& front = Start(front_options);
  ASSERT_FALSE(HasFailure());

  // A title with letters beyond ASCII comes back as the same UTF-8.
  const std::string title =
      "Torte \xC3\xA9"
      "clair \xE2\x80\x93 Kuchen \xE2\x9C\x93";
  ASSERT_TRUE(front.Command("title " + title));
  EXPECT_EQ(desktop_.Title(front.window()), title);
  EXPECT_EQ(desktop_.ClassName(front.window()), "Chrome_WidgetWin_1");
  EXPECT_EQ(desktop_.ClassName(front.page()), "Chrome_RenderWidgetHostHWND");
  EXPECT_EQ(desktop_.ChildWindows(front.window()), std::vector<WindowId>{front.page()});
  EXPECT_EQ(desktop_.Parent(front.page()), front.window());
  EXPECT_EQ(desktop_.Parent(front.window()), desktop_.DesktopWindow());
  EXPECT_EQ(TopLevelWindow(desktop_, front.page()), front.window());
  EXPECT_TRUE(desktop_.IsVisible(front.window()));
  EXPECT_FALSE(desktop_.IsMinimized(front.window()));

  // Front to back: the window started last is in front of the first.
  const std::vector<WindowId> windows = desktop_.TopLevelWindows();
  const auto front_at = std::find(windows.begin(), windows.end(), front.window());
  const auto back_at = std::find(windows.begin(), windows.end(), back.window());
  ASSERT_NE(front_at, windows.end());
  ASSERT_NE(back_at, windows.end());
  EXPECT_LT(front_at, back_at);

  // The outer rectangle holds the page area, which lies below the chrome.
  const Rect frame = RectOf(desktop_, front.window());
  const Rect page = RectOf(desktop_, front.page());
  EXPECT_EQ(frame.left, 300);
  EXPECT_EQ(frame.top, 200);
  EXPECT_EQ(page.Width(), 848);
  EXPECT_EQ(page.Height(), 600);
  EXPECT_GE(page.left, frame.left);
  EXPECT_GE(page.top, frame.top + 80);
  EXPECT_LE(page.right, frame.right);
  EXPECT_LE(page.bottom, frame.bottom);
  EXPECT_EQ(desktop_.WindowFromPoint(Point{page.left + 10, page.top + 10}), front.page());
  // Where the front window does not reach, the back one is found.
  EXPECT_EQ(TopLevelWindow(desktop_, desktop_.WindowFromPoint(Point{60, 50})), back.window());

  ASSERT_TRUE(front.Command("minimise"));
  EXPECT_TRUE(desktop_.IsMinimized(front.window()));
}

TEST_F(Win32DesktopTest, TheWindowSearchPicksTheBrowserAmongDecoys) {
  FakeBrowserOptions decoy;
  decoy.frame_class = "Notepad";
  decoy.title = "Shopping list - Notepad";
  decoy.at = {100, 60};
  FakeBrowserOptions minimised;
  minimised.at = {120, 80};
  FakeBrowserOptions untitled;
  untitled.title = "";
  untitled.at = {140, 100};
  FakeBrowserOptions small;
  small.outer = {450, 400};
  small.at = {160, 120};
  FakeBrowserOptions large_enough;
  large_enough.outer = {451, 401};
  large_enough.at = {700, 500};
  large_enough.title = "Back tab";
  // Each window started comes in front of those started before it.
  FakeBrowser& behind = Start(large_enough);
  FakeBrowser& browser = Start({});
  FakeBrowser& decoy_window = Start(decoy);
  FakeBrowser& minimised_window = Start(minimised);
  ASSERT_TRUE(minimised_window.Command("minimise"));
  FakeBrowser& untitled_window = Start(untitled);
  FakeBrowser& small_window = Start(small);
  ASSERT_FALSE(HasFailure());

  std::vector<WindowId> candidates;
  ListCandidateWindows(desktop_, &candidates);
  struct Case {
    const char* what;
    WindowId window;
    bool candidate;
  };
  const Case cases[] = {
      {"the browser", browser.window(), true},
      {"a browser of 451 x 401", behind.window(), true},
      {"a titled window of another class", decoy_window.window(), true},
      {"a minimised browser", minimised_window.window(), false},
      {"an untitled browser", untitled_window.window(), false},
      {"a browser of 450 x 400", small_window.window(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), c.window), c.candidate ? 1 : 0);
  }
  EXPECT_FALSE(IsBrowserWindow(desktop_, decoy_window.window()));

  // The front-most browser candidate is chosen, not the one behind it.
  WindowId chosen = kNoWindow;
  EXPECT_TRUE(FindGameWindow(desktop_, &chosen, 0, 0));
  EXPECT_EQ(chosen, browser.window());
}

TEST_F(Win32DesktopTest, ACaptureHoldsTheFixturePixelsExactly) {
  const Image fixture = Fixture("practice-title.png");
  ASSERT_EQ(fixture.width(), 848);
  ASSERT_EQ(fixture.height(), 600);
  FakeBrowserOptions options;
  options.picture = WritePicture(fixture, L"title.bmp");
  FakeBrowser& browser = Start(options);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(desktop_.SetForegroundWindow(browser.window()));

  const Rect page = RectOf(desktop_, browser.page());
  Image captured;
  ASSERT_TRUE(
      desktop_.CaptureScreen({page.left, page.top, page.right - 1, page.bottom - 1}, &captured));
  EXPECT_TRUE(captured == fixture) << "the page area differs from the fixture";

  // The snapshot of the whole window is one pixel wider and taller, and
  // pixel (x, y) is window coordinate (x, y).
  Image snapshot;
  ASSERT_TRUE(CaptureWindowArea(desktop_, browser.window(), &snapshot));
  const Rect frame = RectOf(desktop_, browser.window());
  EXPECT_EQ(snapshot.width(), frame.Width() + 1);
  EXPECT_EQ(snapshot.height(), frame.Height() + 1);
  const Point corner = PageToWindow(desktop_, browser, {0, 0});
  Image page_part;
  ASSERT_TRUE(CropBitmap(snapshot, corner.x, corner.y, corner.x + 847, corner.y + 599, &page_part));
  EXPECT_TRUE(page_part == fixture);

  // Beyond the screen the capture is black.
  const Size screen = desktop_.ScreenSize();
  Image edge;
  ASSERT_TRUE(desktop_.CaptureScreen({screen.width - 2, 0, screen.width + 1, 0}, &edge));
  EXPECT_EQ(edge.GetPixel(2, 0), 0x000000u);
  EXPECT_EQ(edge.GetPixel(3, 0), 0x000000u);
  Image nothing;
  EXPECT_FALSE(desktop_.CaptureScreen({10, 10, 9, 10}, &nothing));
  EXPECT_TRUE(nothing.empty());
}

class PageClickTest : public Win32DesktopTest, public ::testing::WithParamInterface<Point> {};

// The press must land on the point. Where the release lands is not checked:
// under Wine the X11 driver may take a late report of an earlier pointer warp
// for a move between the press and the release (Windows moves the cursor in
// order with the input), so the release may carry an earlier cursor place.
TEST_P(PageClickTest, AClickAtAPagePointArrivesAtThatPoint) {
  const Point p = GetParam();
  FakeBrowser& browser = Start({});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(desktop_.SetForegroundWindow(browser.window()));
  const Point before{1100, 800};
  ASSERT_TRUE(desktop_.SendMouseMove(before));
  ASSERT_EQ(CursorAfterMove(desktop_, before), before);

  // A rectangle one pixel across has one point to draw.
  const Point w = PageToWindow(desktop_, browser, p);
  SeededRandom random(7);
  bool refused = true;
  ASSERT_TRUE(ClickInRect(desktop_, random, browser.window(), w.x, w.y, w.x + 1, w.y + 1, true, 20,
                          0, 8, &refused));
  EXPECT_FALSE(refused);
  const std::string at = std::to_string(p.x) + "," + std::to_string(p.y);
  const Strings events = browser.WaitForEvents(2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "left-down " + at);
  EXPECT_EQ(events[1].substr(0, 8), "left-up ");
  EXPECT_EQ(CursorAfterMove(desktop_, before), before) << "the cursor goes back";
}

INSTANTIATE_TEST_SUITE_P(Pages, PageClickTest,
                         ::testing::Values(Point{0, 0}, Point{423, 300}, Point{847, 599},
                                           Point{5, 598}),
                         [](const ::testing::TestParamInfo<Point>& info) {
                           return "At" + std::to_string(info.param.x) + "x" +
                                  std::to_string(info.param.y);
                         });

TEST_F(Win32DesktopTest, ThePhysicalButtonStateFollowsTheButtons) {
  FakeBrowser& browser = Start({});
  ASSERT_FALSE(HasFailure());
  const Rect page = RectOf(desktop_, browser.page());
  const Point inside{page.left + 100, page.top + 100};
  ASSERT_TRUE(desktop_.SendMouseMove(inside));
  ASSERT_EQ(CursorAfterMove(desktop_, inside), inside);
  EXPECT_FALSE(desktop_.ButtonsSwapped());
  struct Case {
    MouseButton button;
    const char* name;
  };
  for (const Case& c : {Case{MouseButton::kLeft, "left"}, Case{MouseButton::kRight, "right"}}) {
    SCOPED_TRACE(c.name);
    const MouseButton other =
        c.button == MouseButton::kLeft ? MouseButton::kRight : MouseButton::kLeft;
    ASSERT_TRUE(desktop_.SendMouseButton(c.button, true));
    EXPECT_TRUE(desktop_.IsPhysicalButtonDown(c.button));
    EXPECT_FALSE(desktop_.IsPhysicalButtonDown(other));
    EXPECT_EQ(IsMouseButtonDown(desktop_, c.button == MouseButton::kRight), true);
    ASSERT_TRUE(desktop_.SendMouseButton(c.button, false));
    EXPECT_FALSE(desktop_.IsPhysicalButtonDown(c.button));
  }
  // The places are the click test's business (and not reliable for releases
  // under Wine); here the page must have seen each button go down and up.
  Strings kinds;
  for (const std::string& event : browser.WaitForEvents(4))
    kinds.push_back(event.substr(0, event.find(' ')));
  EXPECT_EQ(kinds, (Strings{"left-down", "left-up", "right-down", "right-up"}));
}

TEST_F(Win32DesktopTest, CtrlZeroArrivesAsAKeyChord) {
  FakeBrowser& browser = Start({});
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(desktop_.SetForegroundWindow(browser.window()));
  EXPECT_EQ(desktop_.ForegroundWindow(), browser.window());
  ASSERT_TRUE(SendKeyChord(desktop_, kKeyControl, kKeyDigit0));
  EXPECT_EQ(browser.WaitForEvents(4),
            (Strings{"key-down 0x11", "key-down 0x30", "key-up 0x30", "key-up 0x11"}));
}

TEST_F(Win32DesktopTest, ResizingKeepsThePosition) {
  FakeBrowser& browser = Start({});
  ASSERT_FALSE(HasFailure());
  const Rect before = RectOf(desktop_, browser.window());
  ASSERT_TRUE(desktop_.ResizeWindow(browser.window(), 900, 700));
  const Rect after = RectOf(desktop_, browser.window());
  EXPECT_EQ(after, (Rect{before.left, before.top, before.left + 900, before.top + 700}));
  EXPECT_FALSE(desktop_.ResizeWindow(browser.window(), 0, 700));
  EXPECT_FALSE(desktop_.ResizeWindow(desktop_.DesktopWindow(), 900, 700));
}

// The portal page: no corner of the game, the portal's home icon near the
// right edge of an 848-pixel page, where it stays in view while the page
// area is fitted.
Image PortalPage(bool with_home_icon) {
  Image page(848, 600, 0x996633);
  if (with_home_icon) {
    const Image icon = LoadResourceBitmap(picture_id::kHomeIcon);
    EXPECT_FALSE(icon.empty());
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        page.SetPixel(812 + x, 90 + y, icon.GetPixel(x, y));
      }
    }
  }
  return page;
}

TEST_F(Win32DesktopTest, ThePageFitBringsThePageAreaTo848By600) {
  FakeBrowserOptions options;
  options.picture = WritePicture(PortalPage(true), L"portal-home.bmp");
  options.page = {860, 640};
  FakeBrowser& browser = Start(options);
  // A small window in front, clear of the browser: the browser never comes
  // to the front, so no zoom reset takes the place of a fit.
  FakeBrowserOptions other;
  other.frame_class = "Notepad";
  other.title = "Notes";
  other.outer = {200, 150};
  other.at = {1000, 800};
  FakeBrowser& in_front = Start(other);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(desktop_.ForegroundWindow(), in_front.window());

  GameScreen screen(desktop_);
  struct Read {
    bool located;
    int kind;
    Size page_after;
  };
  // The home icon is first seen; the fit sets the height and shrinks the
  // width to 843; then widens it to 848; then leaves it.
  const Read reads[] = {
      {false, 0, {860, 640}},
      {true, 7, {843, 600}},
      {true, 7, {848, 600}},
      {true, 7, {848, 600}},
  };
  int number = 0;
  for (const Read& r : reads) {
    SCOPED_TRACE("read " + std::to_string(++number));
    EXPECT_EQ(screen.LocateGameArea(), r.located);
    if (r.located) {
      EXPECT_EQ(g_screenKind, r.kind);
    }
    const Rect page = RectOf(desktop_, browser.page());
    EXPECT_EQ(page.Width(), r.page_after.width);
    EXPECT_EQ(page.Height(), r.page_after.height);
  }
  EXPECT_EQ(g_resizedBrowser, browser.window());
  // The origin is the home icon's centre, in window coordinates.
  EXPECT_EQ(screen.GetOrigin(), PageToWindow(desktop_, browser, {812 + 11, 90 + 11}));

  // Without the home icon the fitted window is kind 8.
  const std::wstring plain = WritePicture(PortalPage(false), L"portal.bmp");
  ASSERT_TRUE(browser.Command("frame " + Narrow(plain)));
  EXPECT_TRUE(screen.LocateGameArea());
  EXPECT_EQ(g_screenKind, 8);
  EXPECT_FALSE(g_homeIconSeen);
}

TEST_F(Win32DesktopTest, AWindowClosedAfterTheSearchGivesQuietFalse) {
  FakeBrowser& browser = Start({});
  ASSERT_FALSE(HasFailure());
  WindowId chosen = kNoWindow;
  ASSERT_TRUE(FindGameWindow(desktop_, &chosen, 0, 0));
  ASSERT_EQ(chosen, browser.window());
  ASSERT_TRUE(browser.Close());

  const Point cursor{1100, 800};
  ASSERT_TRUE(desktop_.SendMouseMove(cursor));
  ASSERT_EQ(CursorAfterMove(desktop_, cursor), cursor);
  SeededRandom random(3);
  bool refused = true;
  EXPECT_FALSE(ClickInRect(desktop_, random, chosen, 100, 100, 110, 110, true, 20, 0, 8, &refused));
  EXPECT_FALSE(refused) << "nothing was sent, so nothing was refused";
  EXPECT_EQ(desktop_.CursorPos(), cursor);

  Rect rect{1, 2, 3, 4};
  EXPECT_FALSE(desktop_.IsWindow(chosen));
  EXPECT_FALSE(desktop_.IsVisible(chosen));
  EXPECT_EQ(desktop_.Title(chosen), "");
  EXPECT_EQ(desktop_.ClassName(chosen), "");
  EXPECT_FALSE(desktop_.GetWindowRect(chosen, &rect));
  EXPECT_EQ(rect, Rect{});
  EXPECT_TRUE(desktop_.ChildWindows(chosen).empty());
  EXPECT_EQ(desktop_.Parent(chosen), kNoWindow);
  EXPECT_FALSE(desktop_.SetForegroundWindow(chosen));
  EXPECT_FALSE(desktop_.ResizeWindow(chosen, 900, 700));
  EXPECT_FALSE(FindGameWindow(desktop_, &chosen, 0, 0));
}

TEST_F(Win32DesktopTest, TheScreenAndTheCursor) {
  const Size screen = desktop_.ScreenSize();
  EXPECT_GT(screen.width, 1);
  EXPECT_GT(screen.height, 1);
  EXPECT_EQ(desktop_.LogicalDpi(), 96);
  EXPECT_TRUE(desktop_.InputAvailable());
  EXPECT_FALSE(desktop_.ConnectionLost());
  // The cursor goes where the normalised move says, at the far corners too.
  for (const Point& p :
       {Point{0, 0}, Point{screen.width - 1, screen.height - 1}, Point{640, 512}}) {
    ASSERT_TRUE(desktop_.SendMouseMove(p));
    EXPECT_EQ(CursorAfterMove(desktop_, p), p);
  }
}

}  // namespace
}  // namespace velmora
