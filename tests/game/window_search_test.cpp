#include "game/window_search.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "support/call_counting_desktop.h"
#include "support/sim_scene.h"

namespace velmora {
namespace {

using testing::AddChromeWindow;
using testing::AddEdgeFrame;
using testing::BrowserWindow;
using testing::CallCountingDesktop;

constexpr Rect kBig{0, 0, 1000, 800};

// --- Candidate filter ----------------------------------------------------------

TEST(ListCandidateWindowsTest, FilterCases) {
  struct Case {
    const char* name;
    std::string class_name;
    std::string title;
    Rect rect;
    bool hidden;
    bool minimized;
    bool candidate;
  };
  const Case cases[] = {
      {"plain browser", "Chrome_WidgetWin_1", "Cakes", kBig, false, false, true},
      {"451 x 401", "Chrome_WidgetWin_1", "Cakes", {10, 10, 461, 411}, false, false, true},
      {"450 wide", "Chrome_WidgetWin_1", "Cakes", {10, 10, 460, 411}, false, false, false},
      {"400 tall", "Chrome_WidgetWin_1", "Cakes", {10, 10, 461, 410}, false, false, false},
      {"empty title", "Chrome_WidgetWin_1", "", kBig, false, false, false},
      {"empty title, plain class", "Notepad", "", kBig, false, false, false},
      {"hidden", "Chrome_WidgetWin_1", "Cakes", kBig, true, false, false},
      {"minimised", "Chrome_WidgetWin_1", "Cakes", kBig, false, true, false},
      {"task bar", "Shell_TrayWnd", "Taskbar", kBig, false, false, false},
      {"dialog", "#32770", "Save As", kBig, false, false, false},
      {"Qt window", "Qt5QWindowIcon", "Some tool", kBig, false, false, false},
      {"WPF window", "HwndWrapper[App;;1234]", "Some tool", kBig, false, false, false},
      {"MFC frame", "Afx:0000000000400000:0:0000000000010003", "Tool", kBig, false, false, false},
      {"explorer", "CabinetWClass", "Documents", kBig, false, false, false},
      {"core window", "Windows.UI.Core.CoreWindow", "Start", kBig, false, false, false},
      {"class case differs", "button", "Cakes", kBig, false, false, true},
      {"store", "ApplicationFrameWindow", "Microsoft Store", kBig, false, false, false},
      {"store in a title", "Chrome_WidgetWin_1", "Apps - Microsoft Store - Chrome", kBig, false,
       false, false},
      {"store case differs", "Chrome_WidgetWin_1", "microsoft store", kBig, false, false, true},
      // Class names are read into a 100-character buffer: what lies beyond is
      // never tested.
      {"excluded part cut off", std::string(99, 'x') + "Button", "Cakes", kBig, false, false, true},
      {"excluded part just inside", std::string(93, 'x') + "Button", "Cakes", kBig, false, false,
       false},
      {"store cut off the title", "Chrome_WidgetWin_1", std::string(249, 't') + "Microsoft Store",
       kBig, false, false, true},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    const WindowId window = desktop.AddWindow(c.class_name, c.title, c.rect);
    if (c.hidden) desktop.Hide(window);
    if (c.minimized) desktop.Minimize(window);
    std::vector<WindowId> list;
    EXPECT_EQ(ListCandidateWindows(desktop, &list), c.candidate ? 1u : 0u) << c.name;
  }
}

TEST(ListCandidateWindowsTest, AppendsFrontToBackAndCountsTheWholeList) {
  SimDesktop desktop;
  const WindowId back = desktop.AddWindow("Notepad", "notes", kBig);
  desktop.AddWindow("Shell_TrayWnd", "", kBig);
  const WindowId front = desktop.AddWindow("Chrome_WidgetWin_1", "Cakes", kBig);
  std::vector<WindowId> list = {42};
  EXPECT_EQ(ListCandidateWindows(desktop, &list), 3u);
  EXPECT_EQ(list, (std::vector<WindowId>{42, front, back}));
}

// --- Child-window search -----------------------------------------------------

TEST(FindChildWindowTest, IncludeExcludeAndCaseCases) {
  struct Case {
    const char* name;
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool case_sensitive;
    int expected;  // index into the children, -1 for none
  };
  // Children in search order: "Cakes - Microsoft Edge", "", "Settings - microsoft edge",
  // "Inner tab".
  const Case cases[] = {
      {"first match wins", {"Edge"}, {}, true, 0},
      {"any case", {"microsoft edge"}, {}, false, 0},
      {"case kept", {"microsoft edge"}, {}, true, 2},
      {"all includes needed", {"Settings", "edge"}, {}, true, 2},
      {"exclude skips", {"edge"}, {"Cakes"}, false, 2},
      {"exclude any case", {"edge"}, {"CAKES", "SETTINGS"}, false, -1},
      {"descendants searched", {"inner"}, {}, false, 3},
      {"nothing", {"Firefox"}, {}, false, -1},
  };
  SimDesktop desktop;
  const WindowId frame = desktop.AddWindow("ApplicationFrameWindow", "Cakes", kBig);
  // Added back to front: later children are in front and come first.
  const WindowId settings =
      desktop.AddChild(frame, "Tab", "Settings - microsoft edge", Rect{0, 0, 9, 9});
  const WindowId inner = desktop.AddChild(settings, "Inner", "Inner tab", Rect{0, 0, 9, 9});
  const WindowId untitled = desktop.AddChild(frame, "Tab", "", Rect{0, 0, 9, 9});
  const WindowId cakes = desktop.AddChild(frame, "Tab", "Cakes - Microsoft Edge", Rect{0, 0, 9, 9});
  ASSERT_EQ(desktop.ChildWindows(frame), (std::vector<WindowId>{cakes, untitled, settings, inner}));
  const WindowId children[] = {cakes, untitled, settings, inner};
  for (const Case& c : cases) {
    const WindowId expected = c.expected < 0 ? kNoWindow : children[c.expected];
    EXPECT_EQ(FindChildWindowByTitle(desktop, frame, c.include, c.exclude, c.case_sensitive),
              expected)
        << c.name;
  }
}

TEST(FindChildWindowTest, ByClassSkipsClasslessWindowsAndIgnoresTitles) {
  SimDesktop desktop;
  const BrowserWindow browser = AddChromeWindow(desktop, kBig);
  desktop.AddChild(browser.frame, "", "Chrome_RenderWidgetHostHWND", Rect{0, 0, 9, 9});
  EXPECT_EQ(
      FindChildWindowByClass(desktop, browser.frame, {"chrome_renderwidgethosthwnd"}, {}, false),
      browser.page);
  EXPECT_EQ(
      FindChildWindowByClass(desktop, browser.frame, {"chrome_renderwidgethosthwnd"}, {}, true),
      kNoWindow);
  EXPECT_EQ(FindChildWindowByClass(desktop, browser.page, {"Chrome"}, {}, false), kNoWindow);
}

// --- Browser test --------------------------------------------------------------

TEST(IsBrowserWindowTest, ClassCases) {
  struct Case {
    std::string class_name;
    bool browser;
  };
  const Case cases[] = {
      {"Chrome_WidgetWin_1", true},
      {"Prefix_Chrome_WidgetWin_1_Suffix", true},
      {"chrome_widgetwin_1", false},
      {"Chrome_WidgetWin_0", false},
      {"MozillaWindowClass", false},
      {"IEFrame", false},
      // X11 WM_CLASS class parts match exactly.
      {"Chromium", true},
      {"Google-chrome", true},
      {"Chromium-browser", true},
      {"Microsoft-edge", true},
      {"Brave-browser", true},
      {"Vivaldi-stable", true},
      {"Opera", true},
      {"chromium", false},
      {"Chromium-extra", false},
      {"Firefox", false},
      {std::string("chromium\0Chromium\0", 18), true},
      {std::string("Chromium\0firefox\0", 17), false},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    const WindowId window = desktop.AddWindow(c.class_name, "Cakes", kBig);
    EXPECT_EQ(IsBrowserWindow(desktop, window), c.browser) << c.class_name;
  }
}

TEST(IsBrowserWindowTest, EdgeFrameNeedsAChildTitledMicrosoftEdge) {
  struct Case {
    std::string child_title;
    bool browser;
  };
  const Case cases[] = {
      {"Cakes - Microsoft Edge", true},
      {"cakes - MICROSOFT EDGE", true},
      {"Cakes - Microsoft  Edge", false},
      {"Cakes - Edge", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    const BrowserWindow edge = AddEdgeFrame(desktop, kBig, c.child_title);
    EXPECT_EQ(IsBrowserWindow(desktop, edge.frame), c.browser) << c.child_title;
  }
  // The frame's own title does not count.
  SimDesktop desktop;
  const WindowId frame = desktop.AddWindow("ApplicationFrameWindow", "Microsoft Edge", kBig);
  EXPECT_FALSE(IsBrowserWindow(desktop, frame));
}

// --- FindGameWindow ------------------------------------------------------------

class FindGameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { g_lockedGameWindow = kNoWindow; }
  void TearDown() override { g_lockedGameWindow = kNoWindow; }

  // Calls FindGameWindow and checks that a false result leaves no window.
  WindowId Find(int origin_x, int origin_y, bool* found = nullptr) {
    WindowId hwnd = 12345;
    const bool result = FindGameWindow(desktop_, &hwnd, origin_x, origin_y);
    EXPECT_EQ(result, hwnd != kNoWindow);
    if (found != nullptr) *found = result;
    return hwnd;
  }

  SimDesktop desktop_;
};

// --- The verdict on each window -----------------------------------------------

// One desktop with a window for every rule, added back to front; the verdicts
// are listed front to back.
struct JudgedScene {
  const char* name;
  // Adds the windows, back to front, and returns the expected verdicts front
  // to back.
  std::vector<WindowVerdict> (*make)(SimDesktop& desktop);
};

const JudgedScene kJudgedScenes[] = {
    {"every_rule",
     [](SimDesktop& d) {
       AddChromeWindow(d, Rect{0, 0, 900, 700});                    // behind the chosen one
       AddEdgeFrame(d, Rect{0, 0, 900, 700});                       // chosen
       d.AddWindow("ApplicationFrameWindow", "Settings", kBig);     // Edge frame, no Edge tab
       d.AddWindow("Notepad", "notes", kBig);                       // not a browser
       d.AddWindow("Chromium", "Practice", Rect{0, 0, 450, 700});   // too small
       d.AddWindow("Chrome_WidgetWin_1", "Microsoft Store", kBig);  // the store
       d.AddWindow("Shell_TrayWnd", "Taskbar", kBig);               // excluded class
       d.AddWindow("Chromium", "", kBig);                           // untitled
       d.Minimize(d.AddWindow("Chromium", "Practice", kBig));       // minimised
       d.Hide(d.AddWindow("Chromium", "Practice", kBig));           // hidden
       return std::vector<WindowVerdict>{WindowVerdict::kHidden,      WindowVerdict::kMinimized,
                                         WindowVerdict::kUntitled,    WindowVerdict::kExcludedClass,
                                         WindowVerdict::kStore,       WindowVerdict::kTooSmall,
                                         WindowVerdict::kNotABrowser, WindowVerdict::kNotABrowser,
                                         WindowVerdict::kChosen,      WindowVerdict::kBehindChosen};
     }},
    {"first_failing_rule_is_named",
     [](SimDesktop& d) {
       // Hidden and minimised, untitled and small: the earlier rule counts.
       const WindowId both = d.AddWindow("Chromium", "Practice", kBig);
       d.Minimize(both);
       d.Hide(both);
       d.AddWindow("Shell_TrayWnd", "", Rect{0, 0, 10, 10});
       d.AddWindow("Notepad", "Microsoft Store", Rect{0, 0, 10, 10});
       return std::vector<WindowVerdict>{WindowVerdict::kStore, WindowVerdict::kUntitled,
                                         WindowVerdict::kHidden};
     }},
    {"no_browser",
     [](SimDesktop& d) {
       d.AddWindow("MozillaWindowClass", "Cakes - Mozilla Firefox", kBig);
       d.AddWindow("Notepad", "notes", kBig);
       return std::vector<WindowVerdict>{WindowVerdict::kNotABrowser, WindowVerdict::kNotABrowser};
     }},
};

class JudgeTopLevelWindowsTest : public ::testing::TestWithParam<JudgedScene> {
 protected:
  void TearDown() override { g_lockedGameWindow = kNoWindow; }
};

TEST_P(JudgeTopLevelWindowsTest, EachWindowGetsTheFirstRuleItFails) {
  SimDesktop desktop;
  const std::vector<WindowVerdict> expected = GetParam().make(desktop);
  const std::vector<WindowJudgement> judged = JudgeTopLevelWindows(desktop);
  ASSERT_EQ(judged.size(), expected.size());
  const std::vector<WindowId> front_to_back = desktop.TopLevelWindows();
  for (size_t i = 0; i < judged.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(judged[i].window, front_to_back[i]);
    EXPECT_EQ(WindowVerdictName(judged[i].verdict), WindowVerdictName(expected[i]));
  }
}

TEST_P(JudgeTopLevelWindowsTest, FindGameWindowTakesTheChosenOne) {
  SimDesktop desktop;
  const std::vector<WindowVerdict> expected = GetParam().make(desktop);
  WindowId chosen = kNoWindow;
  for (size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == WindowVerdict::kChosen) chosen = desktop.TopLevelWindows()[i];
  }
  WindowId hwnd = 12345;
  EXPECT_EQ(FindGameWindow(desktop, &hwnd, 0, 0), chosen != kNoWindow);
  EXPECT_EQ(hwnd, chosen);
  // The candidates are exactly the windows that passed the filter.
  std::vector<WindowId> candidates;
  ListCandidateWindows(desktop, &candidates);
  std::vector<WindowId> passed;
  for (const WindowJudgement& j : JudgeTopLevelWindows(desktop)) {
    if (j.verdict == WindowVerdict::kChosen || j.verdict == WindowVerdict::kNotABrowser ||
        j.verdict == WindowVerdict::kBehindChosen) {
      passed.push_back(j.window);
    }
  }
  EXPECT_EQ(candidates, passed);
}

INSTANTIATE_TEST_SUITE_P(WindowSearch, JudgeTopLevelWindowsTest, ::testing::ValuesIn(kJudgedScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowVerdictNameTest, NamesAreDistinct) {
  const WindowVerdict all[] = {
      WindowVerdict::kChosen,   WindowVerdict::kHidden,        WindowVerdict::kMinimized,
      WindowVerdict::kUntitled, WindowVerdict::kExcludedClass, WindowVerdict::kStore,
      WindowVerdict::kTooSmall, WindowVerdict::kNotABrowser,   WindowVerdict::kBehindChosen};
  std::set<std::string> names;
  for (WindowVerdict v : all) names.insert(WindowVerdictName(v));
  EXPECT_EQ(names.size(), std::size(all));
  EXPECT_EQ(names.count("unknown"), 0u);
}

TEST_F(FindGameWindowTest, NoBrowserNoWindow) {
  desktop_.AddWindow("Notepad", "notes", kBig);
  desktop_.AddWindow("MozillaWindowClass", "Cakes - Mozilla Firefox", kBig);
  EXPECT_EQ(Find(0, 0), kNoWindow);
  EXPECT_EQ(Find(300, 200), kNoWindow);
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);
}

TEST_F(FindGameWindowTest, TheFrontBrowserWinsAndOthersAreSkipped) {
  const BrowserWindow back = AddChromeWindow(desktop_, Rect{0, 0, 900, 700});
  const BrowserWindow edge = AddEdgeFrame(desktop_, Rect{50, 50, 950, 750});
  desktop_.AddWindow("Notepad", "notes", Rect{100, 100, 1000, 800});
  const BrowserWindow front = AddChromeWindow(desktop_, Rect{200, 0, 800, 500});
  desktop_.AddWindow("Chrome_WidgetWin_1", "", Rect{0, 0, 1200, 900});  // untitled
  desktop_.AddWindow("Chrome_WidgetWin_1", "small", Rect{0, 0, 300, 300});

  EXPECT_EQ(Find(0, 0), front.frame);
  // The game being only in the back window changes nothing: it is never
  // chosen while a browser in front of it is a candidate.
  desktop_.Minimize(front.frame);
  EXPECT_EQ(Find(0, 0), edge.frame);
  desktop_.Hide(edge.frame);
  EXPECT_EQ(Find(0, 0), back.frame);
}

TEST_F(FindGameWindowTest, OriginUnknownTakesNoLock) {
  const BrowserWindow browser = AddChromeWindow(desktop_, kBig);
  EXPECT_EQ(Find(0, 0), browser.frame);
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);
}

// An origin on the window's left or top edge is set for the lock, although
// the game area does not count as known with it (both coordinates non-zero).
TEST_F(FindGameWindowTest, AnOriginWithOneCoordinateZeroTakesTheLock) {
  const struct { int x, y; } cases[] = {{0, 200}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    g_lockedGameWindow = kNoWindow;
    SimDesktop desktop;
    const BrowserWindow browser = AddChromeWindow(desktop, Rect{100, 100, 1100, 900});
    WindowId hwnd = kNoWindow;
    EXPECT_TRUE(FindGameWindow(desktop, &hwnd, c.x, c.y));
    EXPECT_EQ(hwnd, browser.frame);
    EXPECT_EQ(g_lockedGameWindow, browser.frame);
  }
}

// Until the game is locked the search runs at every read: the windows are
// described once, all together (one or two round trips on X, where asking
// window by window cost several per window), and each window's title, class
// name and rectangle are read once.
TEST_F(FindGameWindowTest, TheSearchDescribesTheWindowsOnceAllTogether) {
  desktop_.AddWindow("Notepad", "notes", kBig);
  AddChromeWindow(desktop_, Rect{0, 0, 900, 700});
  desktop_.AddWindow("Notepad", "more notes", kBig);
  const BrowserWindow chosen = AddChromeWindow(desktop_, Rect{100, 100, 1100, 900});
  desktop_.AddWindow("Notepad", "in front", kBig);
  CallCountingDesktop counting(&desktop_);
  WindowId hwnd = kNoWindow;
  EXPECT_TRUE(FindGameWindow(counting, &hwnd, 0, 0));
  EXPECT_EQ(hwnd, chosen.frame);
  EXPECT_EQ(counting.Count("TopLevelWindows"), 1);
  EXPECT_EQ(counting.Count("DescribeWindows"), 1);
  EXPECT_EQ(counting.Count("Title"), 5);
  EXPECT_EQ(counting.Count("ClassName"), 5);
  EXPECT_EQ(counting.Count("GetWindowRect"), 5);
}

TEST_F(FindGameWindowTest, LockIsTakenWhereTheOriginShowsTheWindowAndUsedWithoutEnumerating) {
  const BrowserWindow browser = AddChromeWindow(desktop_, Rect{100, 100, 1100, 900});
  // (300, 200) lies on the page-area child; its top-level window counts.
  EXPECT_EQ(Find(300, 200), browser.frame);
  EXPECT_EQ(g_lockedGameWindow, browser.frame);

  // A browser brought in front later is ignored while the lock holds.
  const BrowserWindow other = AddChromeWindow(desktop_, Rect{0, 0, 600, 600});
  CallCountingDesktop counting(&desktop_);
  WindowId hwnd = kNoWindow;
  EXPECT_TRUE(FindGameWindow(counting, &hwnd, 300, 200));
  EXPECT_EQ(hwnd, browser.frame);
  EXPECT_EQ(counting.Count("TopLevelWindows"), 0);
  EXPECT_EQ(counting.Count("WindowFromPoint"), 0);
  EXPECT_NE(other.frame, browser.frame);
}

TEST_F(FindGameWindowTest, CoveredOriginFailsAndTheCallAfterUncoveringLocks) {
  const BrowserWindow browser = AddChromeWindow(desktop_, Rect{100, 100, 1100, 900});
  const WindowId cover = desktop_.AddWindow("Notepad", "", Rect{350, 250, 500, 400});
  bool found = true;
  EXPECT_EQ(Find(300, 200, &found), kNoWindow);  // screen point (400, 300)
  EXPECT_FALSE(found);
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);

  desktop_.Lower(cover);
  EXPECT_EQ(Find(300, 200), browser.frame);
  EXPECT_EQ(g_lockedGameWindow, browser.frame);
}

TEST_F(FindGameWindowTest, OriginOffTheWindowFails) {
  const BrowserWindow browser = AddChromeWindow(desktop_, Rect{100, 100, 1100, 900});
  EXPECT_EQ(Find(1500, 200), kNoWindow);
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);
  EXPECT_EQ(Find(0, 0), browser.frame);
}

TEST_F(FindGameWindowTest, LosingTheLockedWindowFailsOnceThenChoosesAgain) {
  struct Case {
    const char* name;
    void (*lose)(SimDesktop&, WindowId);
  };
  const Case cases[] = {
      {"minimised", [](SimDesktop& d, WindowId w) { d.Minimize(w); }},
      {"hidden", [](SimDesktop& d, WindowId w) { d.Hide(w); }},
      {"closed", [](SimDesktop& d, WindowId w) { d.Close(w); }},
  };
  for (const Case& c : cases) {
    SimDesktop desktop;
    g_lockedGameWindow = kNoWindow;
    const BrowserWindow other = AddChromeWindow(desktop, Rect{0, 0, 1000, 800});
    const BrowserWindow game = AddChromeWindow(desktop, Rect{100, 100, 1100, 900});
    WindowId hwnd = kNoWindow;
    ASSERT_TRUE(FindGameWindow(desktop, &hwnd, 300, 200)) << c.name;
    ASSERT_EQ(g_lockedGameWindow, game.frame) << c.name;

    c.lose(desktop, game.frame);
    // The other browser is chosen, differs from the lock: failure, lock gone.
    EXPECT_FALSE(FindGameWindow(desktop, &hwnd, 300, 200)) << c.name;
    EXPECT_EQ(hwnd, kNoWindow) << c.name;
    EXPECT_EQ(g_lockedGameWindow, kNoWindow) << c.name;
    // The following call starts unlocked and locks the other browser.
    EXPECT_TRUE(FindGameWindow(desktop, &hwnd, 300, 200)) << c.name;
    EXPECT_EQ(hwnd, other.frame) << c.name;
    EXPECT_EQ(g_lockedGameWindow, other.frame) << c.name;
  }
}

TEST_F(FindGameWindowTest, RestoredLockedWindowIsTakenAgainWhenNoOtherBrowserIntervened) {
  const BrowserWindow game = AddChromeWindow(desktop_, Rect{100, 100, 1100, 900});
  EXPECT_EQ(Find(300, 200), game.frame);
  desktop_.Minimize(game.frame);
  EXPECT_EQ(Find(300, 200), kNoWindow);  // no candidate at all
  desktop_.Restore(game.frame);
  EXPECT_EQ(Find(300, 200), game.frame);
  EXPECT_EQ(g_lockedGameWindow, game.frame);
}

TEST_F(FindGameWindowTest, ALockOnTheDesktopWindowIsNeverUsed) {
  const BrowserWindow browser = AddChromeWindow(desktop_, kBig);
  g_lockedGameWindow = desktop_.DesktopWindow();
  EXPECT_EQ(Find(0, 0), browser.frame);
  EXPECT_EQ(Find(300, 200), kNoWindow);  // stale lock differs: dropped
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);
}

}  // namespace
}  // namespace velmora
