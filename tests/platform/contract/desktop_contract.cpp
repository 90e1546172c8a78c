#include "platform/contract/desktop_contract.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace velmora::contract {

void PrintTo(const ContractBackend& backend, std::ostream* out) {
  *out << backend.name;
}

std::string ContractBackendName(const ::testing::TestParamInfo<ContractBackend>& info) {
  return info.param.name;
}

void DesktopContractTest::SetUp() {
  std::string skip_reason;
  backend_ = GetParam().make(&skip_reason);
  if (backend_ == nullptr) {
    if (!skip_reason.empty()) GTEST_SKIP() << skip_reason;
    FAIL() << "the " << GetParam().name << " backend could not be set up";
  }
}

void DesktopContractTest::TearDown() {
  backend_.reset();
}

WindowId DesktopContractTest::MakeWindow(const std::string& title, const Rect& frame,
                                         ColorRef fill) {
  const WindowId window = backend_->CreateWindow({title, "VelmoraContract", frame, fill});
  EXPECT_NE(window, kNoWindow) << "window \"" << title << "\" was not made";
  return window;
}

Rect DesktopContractTest::RectOf(WindowId window) {
  Rect rect;
  desktop().GetWindowRect(window, &rect);
  return rect;
}

ColorRef DesktopContractTest::PixelAt(Point screen) {
  Image one;
  if (!desktop().CaptureScreen(Rect{screen.x, screen.y, screen.x, screen.y}, &one)) return 0;
  return one.GetPixel(0, 0);
}

bool DesktopContractTest::ListedInFrontOf(WindowId front, WindowId back) {
  const std::vector<WindowId> windows = desktop().TopLevelWindows();
  const auto front_at = std::find(windows.begin(), windows.end(), front);
  const auto back_at = std::find(windows.begin(), windows.end(), back);
  return front_at != windows.end() && back_at != windows.end() && front_at < back_at;
}

bool DesktopContractTest::Listed(WindowId window) {
  const std::vector<WindowId> windows = desktop().TopLevelWindows();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

namespace {

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kRed = MakeColor(0xD0, 0x20, 0x20);
constexpr ColorRef kGreen = MakeColor(0x20, 0xC0, 0x40);
constexpr ColorRef kBlue = MakeColor(0x30, 0x40, 0xE0);

Point Centre(const Rect& r) {
  return Point{r.left + r.Width() / 2, r.top + r.Height() / 2};
}

bool Holds(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

Rect Overlap(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Where a cursor put at `to` must read: points on the screen as they are,
// points beyond an edge on the edge.
struct CursorCase {
  const char* what;
  Point to;
  Point expected;
};

std::vector<CursorCase> CursorCases(Size screen) {
  const Point last{screen.width - 1, screen.height - 1};
  return {
      {"inside", {321, 234}, {321, 234}},
      {"another point", {17, 431}, {17, 431}},
      {"top-left pixel", {0, 0}, {0, 0}},
      {"bottom-right pixel", last, last},
      {"above and left of the screen", {-50, -60}, {0, 0}},
      {"below and right of the screen", {screen.width + 50, screen.height + 60}, last},
  };
}

}  // namespace

// --- Windows -------------------------------------------------------------------

TEST_P(DesktopContractTest, ListsTopLevelWindowsFrontToBack) {
  const WindowId a = MakeWindow("contract a", Rect{100, 100, 500, 400}, kRed);
  const WindowId b = MakeWindow("contract b", Rect{150, 150, 550, 450}, kGreen);
  const WindowId c = MakeWindow("contract c", Rect{200, 200, 600, 500}, kBlue);
  ASSERT_FALSE(HasFailure());

  EXPECT_TRUE(backend().Eventually([&] { return ListedInFrontOf(c, b) && ListedInFrontOf(b, a); }))
      << "the newest window is listed first";

  ASSERT_TRUE(backend().RaiseWindow(a));
  EXPECT_TRUE(backend().Eventually([&] { return ListedInFrontOf(a, c) && ListedInFrontOf(c, b); }))
      << "a raised window moves to the front of the listing";

  // Where all three overlap, the front one is hit and drawn.
  const Rect common = Overlap(Overlap(RectOf(a), RectOf(b)), RectOf(c));
  ASSERT_GT(common.Width(), 40);
  ASSERT_GT(common.Height(), 40);
  const Point inside = Centre(common);
  EXPECT_TRUE(backend().Eventually([&] { return desktop().WindowFromPoint(inside) == a; }));
  EXPECT_TRUE(backend().Eventually([&] { return PixelAt(inside) == kRed; }));
}

TEST_P(DesktopContractTest, WindowReadsBackItsStateAndPixels) {
  const WindowId window = MakeWindow("contract state", Rect{300, 200, 620, 440}, kGreen);
  ASSERT_NE(window, kNoWindow);

  EXPECT_TRUE(desktop().IsWindow(window));
  EXPECT_TRUE(desktop().IsVisible(window));
  EXPECT_FALSE(desktop().IsMinimized(window));
  EXPECT_EQ(desktop().Title(window), "contract state");
  EXPECT_EQ(desktop().ClassName(window), "VelmoraContract");
  EXPECT_EQ(desktop().Parent(window), desktop().DesktopWindow());
  const Rect rect = RectOf(window);
  EXPECT_GE(rect.Width(), 320);
  EXPECT_GE(rect.Height(), 240);
  EXPECT_TRUE(backend().Eventually([&] { return PixelAt(Centre(RectOf(window))) == kGreen; }));
}

TEST_P(DesktopContractTest, MovedWindowKeepsItsSizeAndPixels) {
  const WindowId window = MakeWindow("contract move", Rect{100, 100, 340, 280}, kBlue);
  ASSERT_NE(window, kNoWindow);
  const Rect before = RectOf(window);

  const Point to{420, 260};
  ASSERT_TRUE(backend().MoveWindow(window, to));
  const Rect expected{to.x, to.y, to.x + before.Width(), to.y + before.Height()};
  EXPECT_TRUE(backend().Eventually([&] { return RectOf(window) == expected; }))
      << "the window is at " << RectOf(window).left << "," << RectOf(window).top;
  EXPECT_TRUE(backend().Eventually([&] { return PixelAt(Centre(expected)) == kBlue; }));
  EXPECT_EQ(desktop().WindowFromPoint(Centre(expected)), window);
}

TEST_P(DesktopContractTest, MinimisedWindowIsListedButNeitherHitNorForeground) {
  const WindowId window = MakeWindow("contract minimise", Rect{200, 150, 520, 390}, kRed);
  ASSERT_NE(window, kNoWindow);
  const Point centre = Centre(RectOf(window));

  ASSERT_TRUE(backend().MinimizeWindow(window));
  EXPECT_TRUE(backend().Eventually([&] { return desktop().IsMinimized(window); }));
  EXPECT_TRUE(desktop().IsWindow(window));
  EXPECT_TRUE(desktop().IsVisible(window)) << "minimised is still shown, only minimised";
  EXPECT_TRUE(Listed(window));
  EXPECT_NE(desktop().WindowFromPoint(centre), window);
  EXPECT_TRUE(backend().Eventually([&] { return desktop().ForegroundWindow() != window; }));
}

// The window search asks the facts of all windows at once; they must be what
// the single calls answer: a shown, a minimised, and a closed window, and ids
// that name nothing.
TEST_P(DesktopContractTest, DescribedWindowsReadAsTheSingleCallsAnswer) {
  const WindowId shown = MakeWindow("contract described", Rect{120, 110, 520, 400}, kGreen);
  const WindowId minimised = MakeWindow("contract described min", Rect{200, 150, 520, 390}, kRed);
  const WindowId closed = MakeWindow("contract described gone", Rect{240, 180, 560, 420}, kBlue);
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(backend().MinimizeWindow(minimised));
  ASSERT_TRUE(backend().Eventually([&] { return desktop().IsMinimized(minimised); }));
  ASSERT_TRUE(backend().CloseWindow(closed));
  ASSERT_TRUE(backend().Eventually([&] { return !desktop().IsWindow(closed); }));

  const std::vector<WindowId> windows = {shown, minimised, closed, kNoWindow,
                                         std::numeric_limits<WindowId>::max()};
  const std::vector<WindowFacts> facts = desktop().DescribeWindows(windows);
  ASSERT_EQ(facts.size(), windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(i);
    const WindowId window = windows[i];
    EXPECT_EQ(facts[i].visible, desktop().IsVisible(window));
    EXPECT_EQ(facts[i].minimized, desktop().IsMinimized(window));
    EXPECT_EQ(facts[i].title, desktop().Title(window));
    EXPECT_EQ(facts[i].class_name, desktop().ClassName(window));
    Rect rect;
    const bool has_rect = desktop().GetWindowRect(window, &rect);
    if (facts[i].visible && !facts[i].minimized && !facts[i].title.empty()) {
      EXPECT_EQ(facts[i].has_rect, has_rect);
      EXPECT_EQ(facts[i].rect, rect);
    } else {
      EXPECT_FALSE(facts[i].has_rect);
      EXPECT_EQ(facts[i].rect, Rect{});
    }
  }
  EXPECT_TRUE(facts[0].visible && facts[0].has_rect) << "the shown window is described";
  EXPECT_TRUE(facts[1].minimized) << "the minimised window is described";
  EXPECT_FALSE(facts[2].visible) << "the closed window reads as gone";

  // The rectangles asked together are those asked one by one.
  const std::vector<std::optional<Rect>> rects = desktop().GetWindowRects(windows);
  ASSERT_EQ(rects.size(), windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(i);
    Rect rect;
    const bool has_rect = desktop().GetWindowRect(windows[i], &rect);
    EXPECT_EQ(rects[i].has_value(), has_rect);
    EXPECT_EQ(rects[i].value_or(Rect{}), has_rect ? rect : Rect{});
  }
  EXPECT_TRUE(rects[0].has_value()) << "the shown window has its rectangle";
  EXPECT_FALSE(rects[2].has_value()) << "the closed window has none";
}

TEST_P(DesktopContractTest, ForegroundRequestBringsAWindowToTheFront) {
  const WindowId first = MakeWindow("contract first", Rect{100, 100, 420, 340}, kRed);
  const WindowId second = MakeWindow("contract second", Rect{160, 160, 480, 400}, kGreen);
  ASSERT_FALSE(HasFailure());

  EXPECT_TRUE(desktop().SetForegroundWindow(first));
  EXPECT_TRUE(backend().Eventually([&] { return desktop().ForegroundWindow() == first; }));
  EXPECT_TRUE(backend().Eventually([&] { return ListedInFrontOf(first, second); }));
}

// Every way a window id can name nothing: the window closed under the
// program's feet, "no window", and ids no window system hands out.
TEST_P(DesktopContractTest, VanishedWindowReadsAsGoneAndEveryRequestOnItFails) {
  const WindowId closed = MakeWindow("contract vanish", Rect{240, 180, 560, 420}, kBlue);
  ASSERT_NE(closed, kNoWindow);
  const Rect was = RectOf(closed);
  ASSERT_TRUE(backend().CloseWindow(closed));
  // A window manager may list a window for a moment after it is gone.
  ASSERT_TRUE(backend().Eventually([&] { return !desktop().IsWindow(closed) && !Listed(closed); }));
  EXPECT_NE(desktop().WindowFromPoint(Centre(was)), closed);

  struct Case {
    const char* what;
    WindowId window;
  };
  const Case cases[] = {
      {"closed window", closed},
      {"no window", kNoWindow},
      {"id beyond every window system's range", std::numeric_limits<WindowId>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(desktop().IsWindow(c.window));
    EXPECT_FALSE(desktop().IsVisible(c.window));
    EXPECT_FALSE(desktop().IsMinimized(c.window));
    EXPECT_EQ(desktop().Title(c.window), "");
    EXPECT_EQ(desktop().ClassName(c.window), "");
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(desktop().GetWindowRect(c.window, &rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_EQ(desktop().Parent(c.window), kNoWindow);
    EXPECT_TRUE(desktop().ChildWindows(c.window).empty());
    EXPECT_FALSE(Listed(c.window));
    EXPECT_FALSE(desktop().SetForegroundWindow(c.window));
    EXPECT_FALSE(desktop().ResizeWindow(c.window, 400, 300));
    EXPECT_FALSE(desktop().ConnectionLost()) << "a gone window is not a lost connection";
  }
}

// --- Screen ----------------------------------------------------------------------

// A capture that reaches past a corner of the screen: what lies outside is
// black, what lies inside is the screen as a capture of that part alone shows
// it, and a window at the corner shows there.
TEST_P(DesktopContractTest, CaptureAcrossTheScreenEdgeIsBlackOutside) {
  const Size screen = desktop().ScreenSize();
  ASSERT_GT(screen.width, 600);
  ASSERT_GT(screen.height, 600);
  constexpr int kSide = 240;
  const WindowId window =
      MakeWindow("contract corner", Rect{300, 300, 300 + kSide, 300 + kSide}, kGreen);
  ASSERT_NE(window, kNoWindow);
  // The outer size, frame included where the window system draws one.
  const Size outer{RectOf(window).Width(), RectOf(window).Height()};

  struct Corner {
    const char* name;
    Point window_at;  // outer top-left corner
    Point corner;     // the screen corner the capture is centred on
  };
  const Corner corners[] = {
      {"top left", {0, 0}, {0, 0}},
      {"top right", {screen.width - outer.width, 0}, {screen.width, 0}},
      {"bottom left", {0, screen.height - outer.height}, {0, screen.height}},
      {"bottom right",
       {screen.width - outer.width, screen.height - outer.height},
       {screen.width, screen.height}},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(backend().MoveWindow(window, c.window_at));
    const Rect placed{c.window_at.x, c.window_at.y, c.window_at.x + outer.width,
                      c.window_at.y + outer.height};
    ASSERT_TRUE(backend().Eventually([&] { return RectOf(window) == placed; }))
        << "the window is at " << RectOf(window).left << "," << RectOf(window).top;
    // Well inside the window, clear of any frame or title bar.
    const Point deep{c.corner.x + (c.corner.x == 0 ? kSide / 4 : -kSide / 4),
                     c.corner.y + (c.corner.y == 0 ? kSide * 3 / 8 : -kSide / 4)};
    ASSERT_TRUE(backend().Eventually([&] { return PixelAt(deep) == kGreen; }));

    const Rect capture{c.corner.x - kSide / 2, c.corner.y - kSide / 2, c.corner.x + kSide / 2 - 1,
                       c.corner.y + kSide / 2 - 1};
    const Rect on_screen =
        Overlap(Rect{capture.left, capture.top, capture.right + 1, capture.bottom + 1},
                Rect{0, 0, screen.width, screen.height});
    Image around;
    Image inside;
    ASSERT_TRUE(desktop().CaptureScreen(capture, &around));
    ASSERT_TRUE(desktop().CaptureScreen(
        Rect{on_screen.left, on_screen.top, on_screen.right - 1, on_screen.bottom - 1}, &inside));
    ASSERT_EQ(around.width(), kSide);
    ASSERT_EQ(around.height(), kSide);
    int wrong_outside = 0;
    int wrong_inside = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const Point p{capture.left + x, capture.top + y};
        if (!Holds(on_screen, p)) {
          wrong_outside += around.GetPixel(x, y) != kBlack;
        } else {
          wrong_inside +=
              around.GetPixel(x, y) != inside.GetPixel(p.x - on_screen.left, p.y - on_screen.top);
        }
      }
    }
    EXPECT_EQ(wrong_outside, 0) << "pixels off the screen that are not black";
    EXPECT_EQ(wrong_inside, 0) << "pixels on the screen that differ from a capture of them alone";
    EXPECT_EQ(around.GetPixel(deep.x - capture.left, deep.y - capture.top), kGreen);
  }
}

TEST_P(DesktopContractTest, CaptureAcceptsUpToTheCommonLimitAndNoMore) {
  const Size screen = desktop().ScreenSize();
  ASSERT_GT(screen.width, 0);
  ASSERT_GT(screen.height, 0);
  constexpr int kSide = kMaxCaptureSide;
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    Rect inclusive;
    bool accepted;
  };
  const Case cases[] = {
      {"the whole screen", {0, 0, screen.width - 1, screen.height - 1}, true},
      {"one pixel", {5, 7, 5, 7}, true},
      {"the longest row", {0, 0, kSide - 1, 0}, true},
      {"the longest row, ending on the screen",
       {screen.width - kSide, 3, screen.width - 1, 3},
       true},
      {"the longest column", {0, 0, 0, kSide - 1}, true},
      {"a row one pixel too long", {0, 0, kSide, 0}, false},
      {"a column one pixel too long", {0, 0, 0, kSide}, false},
      {"a square with more pixels than a picture holds", {0, 0, 8191, 8191}, false},
      {"no width", {10, 10, 9, 20}, false},
      {"no height", {10, 10, 20, 9}, false},
      {"the whole coordinate range", {kMin, kMin, kMax, kMax}, false},
      {"entirely off the screen", {-400, -300, -1, -1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out(3, 3, kRed);
    const bool accepted = desktop().CaptureScreen(c.inclusive, &out);
    EXPECT_EQ(accepted, c.accepted);
    if (c.accepted) {
      EXPECT_EQ(out.width(), int64_t{c.inclusive.right} - c.inclusive.left + 1);
      EXPECT_EQ(out.height(), int64_t{c.inclusive.bottom} - c.inclusive.top + 1);
    } else {
      EXPECT_TRUE(out.empty()) << "a refused capture leaves no picture behind";
    }
  }
  // The picture of a capture wholly off the screen is black.
  Image off;
  ASSERT_TRUE(desktop().CaptureScreen(Rect{-40, -30, -1, -1}, &off));
  EXPECT_EQ(off.GetPixel(0, 0), kBlack);
  EXPECT_EQ(off.GetPixel(39, 29), kBlack);
}

// --- Cursor and buttons ------------------------------------------------------------

TEST_P(DesktopContractTest, CursorReadsWhereTheUserPutItAndStaysOnTheScreen) {
  for (const CursorCase& c : CursorCases(desktop().ScreenSize())) {
    SCOPED_TRACE(c.what);
    if (!backend().UserMovesCursor(c.to)) GTEST_SKIP() << "the backend cannot move the cursor";
    EXPECT_TRUE(backend().Eventually([&] { return desktop().CursorPos() == c.expected; }))
        << "the cursor is at " << desktop().CursorPos().x << "," << desktop().CursorPos().y;
  }
}

// Physical buttons read as the hand holds them, whichever of them the system
// takes for the primary one.
TEST_P(DesktopContractTest, PhysicalButtonStateFollowsTheUserWhetherOrNotSwapped) {
  // Over a window of the test's own, so that no press reaches anything else.
  const WindowId window = MakeWindow("contract buttons", Rect{200, 200, 520, 440}, kRed);
  ASSERT_NE(window, kNoWindow);
  if (!backend().UserMovesCursor(Centre(RectOf(window)))) {
    GTEST_SKIP() << "the backend cannot move the cursor";
  }

  struct Case {
    const char* what;
    bool swapped;
    MouseButton held;
    MouseButton other;
  };
  const Case cases[] = {
      {"left", false, MouseButton::kLeft, MouseButton::kRight},
      {"right", false, MouseButton::kRight, MouseButton::kLeft},
      {"left, buttons swapped", true, MouseButton::kLeft, MouseButton::kRight},
      {"right, buttons swapped", true, MouseButton::kRight, MouseButton::kLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!backend().UserSwapsButtons(c.swapped)) GTEST_SKIP() << "the backend cannot swap buttons";
    EXPECT_TRUE(backend().Eventually([&] { return desktop().ButtonsSwapped() == c.swapped; }));
    EXPECT_FALSE(desktop().IsPhysicalButtonDown(c.held));

    if (!backend().UserSetsButton(c.held, true)) GTEST_SKIP() << "the backend cannot press";
    EXPECT_TRUE(backend().Eventually([&] { return desktop().IsPhysicalButtonDown(c.held); }));
    EXPECT_FALSE(desktop().IsPhysicalButtonDown(c.other));

    ASSERT_TRUE(backend().UserSetsButton(c.held, false));
    EXPECT_TRUE(backend().Eventually([&] { return !desktop().IsPhysicalButtonDown(c.held); }));
  }
  ASSERT_TRUE(backend().UserSwapsButtons(false));
}

// --- Synthetic input -----------------------------------------------------------------

TEST_P(DesktopContractTest, SentMoveArrivesAtThePointAndStaysOnTheScreen) {
  ASSERT_TRUE(desktop().InputAvailable());
  for (const CursorCase& c : CursorCases(desktop().ScreenSize())) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(desktop().SendMouseMove(c.to));
    EXPECT_TRUE(backend().Eventually([&] { return desktop().CursorPos() == c.expected; }))
        << "the cursor is at " << desktop().CursorPos().x << "," << desktop().CursorPos().y;
  }
}

TEST_P(DesktopContractTest, SentButtonsAndKeysAreTaken) {
  ASSERT_TRUE(desktop().InputAvailable());
  // Over a window of the test's own, so that the clicks reach nothing else.
  const WindowId window = MakeWindow("contract clicks", Rect{260, 220, 580, 460}, kGreen);
  ASSERT_NE(window, kNoWindow);
  const Point centre = Centre(RectOf(window));
  ASSERT_TRUE(desktop().SendMouseMove(centre));
  ASSERT_TRUE(backend().Eventually([&] { return desktop().CursorPos() == centre; }));

  EXPECT_TRUE(desktop().SendMouseButton(MouseButton::kLeft, true));
  EXPECT_TRUE(desktop().SendMouseButton(MouseButton::kLeft, false));
  EXPECT_TRUE(desktop().SendKey(kKeyControl, true));
  EXPECT_TRUE(desktop().SendKey(kKeyDigit0, true));
  EXPECT_TRUE(desktop().SendKey(kKeyDigit0, false));
  EXPECT_TRUE(desktop().SendKey(kKeyControl, false));
}

// A picture captured again and again: after each change of the screen, of the
// rectangles to black or of the picture itself, it is what a fresh capture
// with those rectangles painted shows, and the answer says exactly whether it
// differs from what the picture held before.
TEST_P(DesktopContractTest, CaptureAgainIsAFreshCaptureAndTellsWhetherAPixelChanged) {
  const WindowId back = MakeWindow("contract again back", Rect{200, 150, 600, 450}, kGreen);
  ASSERT_NE(back, kNoWindow);
  WindowId front = MakeWindow("contract again front", Rect{900, 600, 980, 660}, kRed);
  ASSERT_NE(front, kNoWindow);
  const Size outer{RectOf(front).Width(), RectOf(front).Height()};
  const Rect area{150, 100, 749, 599};
  // In the picture, holds the front window at every place it is moved to
  // below: (300, 250) to (340, 270) on the screen.
  const Rect cover{140, 140, 200 + outer.width, 180 + outer.height};

  auto move_front = [&](Point to) {
    return backend().MoveWindow(front, to) && backend().Eventually([&] {
      return RectOf(front).left == to.x && RectOf(front).top == to.y &&
             PixelAt({to.x + outer.width / 2, to.y + outer.height / 2 + 4}) == kRed;
    });
  };
  enum class Expect { kChanged, kUnchanged };
  struct Step {
    const char* what;
    std::function<bool()> scene;  // changes the screen; false when it could not
    Rect area;
    std::vector<Rect> black;
    // Replaces the picture before the capture, which is then not the last one.
    std::function<void(Image*)> replace;
    Expect expect;
  };
  const auto same = [] { return true; };
  const Step steps[] = {
      {"first capture", same, area, {}, nullptr, Expect::kChanged},
      {"nothing changed", same, area, {}, nullptr, Expect::kUnchanged},
      {"a window moves onto the area",
       [&] {
         return move_front({300, 250});
       },
       area,
       {},
       nullptr,
       Expect::kChanged},
      {"nothing changed again", same, area, {}, nullptr, Expect::kUnchanged},
      {"the window moves by one pixel",
       [&] {
         return move_front({301, 250});
       },
       area,
       {},
       nullptr,
       Expect::kChanged},
      {"a rectangle blacked where the window is", same, area, {cover}, nullptr, Expect::kChanged},
      {"the window moves under the blacked rectangle",
       [&] {
         return move_front({340, 270});
       },
       area,
       {cover},
       nullptr,
       Expect::kUnchanged},
      {"the rectangle no longer blacked", same, area, {}, nullptr, Expect::kChanged},
      {"the window closes",
       [&] { return backend().CloseWindow(front); },
       area,
       {},
       nullptr,
       Expect::kChanged},
      {"a window opens in its place",
       [&] {
         front = backend().CreateWindow(
             {"contract again front", "VelmoraContract", Rect{900, 600, 980, 660}, kRed});
         return front != kNoWindow && move_front({340, 270});
       },
       area,
       {},
       nullptr,
       Expect::kChanged},
      {"a larger area", same, Rect{150, 100, 799, 599}, {}, nullptr, Expect::kChanged},
      {"the picture replaced by another",
       same,
       Rect{150, 100, 799, 599},
       {},
       [](Image* picture) { *picture = Image(picture->width(), picture->height(), kBlue); },
       Expect::kChanged},
      {"the picture replaced by the same pixels",
       same,
       Rect{150, 100, 799, 599},
       {},
       [&](Image* picture) {
         desktop().CaptureScreen(Rect{150, 100, 799, 599}, picture);
       },
       Expect::kUnchanged},
      {"the area reaches past the screen's edge",
       same,
       Rect{-20, 100, 629, 599},
       {},
       nullptr,
       Expect::kChanged},
      {"nothing changed past the edge",
       same,
       Rect{-20, 100, 629, 599},
       {},
       nullptr,
       Expect::kUnchanged},
      {"back on the screen", same, area, {}, nullptr, Expect::kChanged},
      {"nothing changed at the end", same, area, {}, nullptr, Expect::kUnchanged},
  };
  // The screen as it stays once the window system is done with a change (the
  // exposed parts repainted, the focus and its frame colours moved on).
  auto settled = [&](const Rect& area) {
    return backend().Eventually([&] {
      Image first;
      Image second;
      if (!desktop().CaptureScreen(area, &first)) return false;
      desktop().Sleep(50);
      return desktop().CaptureScreen(area, &second) && first == second;
    });
  };
  Image picture;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.scene());
    ASSERT_TRUE(settled(step.area));
    if (step.replace) step.replace(&picture);
    const Image before = picture;
    const Desktop::Recapture outcome =
        desktop().CaptureScreenAgain(step.area, step.black, step.replace == nullptr, &picture);
    Image fresh;
    ASSERT_TRUE(desktop().CaptureScreen(step.area, &fresh));
    PaintBlack(step.black, &fresh);
    ASSERT_NE(outcome, Desktop::Recapture::kFailed);
    EXPECT_TRUE(picture == fresh) << "the picture differs from a fresh capture";
    EXPECT_EQ(outcome == Desktop::Recapture::kChanged, !(fresh == before));
    EXPECT_EQ(outcome == Desktop::Recapture::kChanged, step.expect == Expect::kChanged);
  }
}

TEST_P(DesktopContractTest, CaptureAgainOfNoPixelsFailsAndEmptiesThePicture) {
  Image picture;
  ASSERT_NE(desktop().CaptureScreenAgain(Rect{10, 10, 49, 49}, {}, false, &picture),
            Desktop::Recapture::kFailed);
  EXPECT_EQ(desktop().CaptureScreenAgain(Rect{10, 10, 9, 49}, {}, true, &picture),
            Desktop::Recapture::kFailed);
  EXPECT_TRUE(picture.empty());
}

// --- Time ----------------------------------------------------------------------------

TEST_P(DesktopContractTest, ClockMovesAtLeastAsLongAsASleep) {
  const uint32_t before = desktop().TickCount();
  desktop().Sleep(30);
  // Unsigned difference: the clock may wrap in between.
  EXPECT_GE(desktop().TickCount() - before, 30u);
}

}  // namespace velmora::contract
