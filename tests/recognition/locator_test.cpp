// The game-area locator on the simulated desktop: the scan over the six areas
// of the window, the box around the last corner, the held mouse button, the
// reaction to a resized or new window, the page zoom reset and the page
// fitting with the fall-back kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_screen.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "scene.h"

namespace velmora::testing {
namespace {

using picture_id::kCornerBoard;

// The window is 1000 x 800: the quarters meet at (500, 400).
struct ScanCase {
  const char* name;
  Point corner;
  int read_that_finds;  // 1..6: the scan step whose area holds the corner
};

const ScanCase kScanCases[] = {
    {"top_left_quarter", {200, 150}, 1},
    {"top_right_quarter", {800, 150}, 2},
    {"bottom_left_quarter", {200, 600}, 3},
    {"bottom_right_quarter", {800, 600}, 4},
    {"across_the_vertical_middle", {500, 150}, 5},
    {"on_the_centre", {500, 400}, 5},
    {"across_the_horizontal_middle", {200, 400}, 6},
    {"touching_the_vertical_middle_from_the_left", {491, 150}, 1},
    {"touching_the_vertical_middle_from_the_right", {509, 150}, 2},
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, EachReadSearchesOneSixthInTurn) {
  const ScanCase& c = GetParam();
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, kCornerBoard, c.corner.x, c.corner.y);
  stage.Show(canvas);

  for (int read = 1; read < c.read_that_finds; ++read) {
    EXPECT_FALSE(stage.screen->LocateGameArea()) << "read " << read;
    EXPECT_EQ(g_scanStep, read);
    EXPECT_FALSE(stage.screen->IsGameAreaKnown());
  }
  ASSERT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_scanStep, c.read_that_finds);
  EXPECT_EQ(g_screenKind, 5);
  EXPECT_EQ(stage.screen->GetOrigin(), c.corner);
  EXPECT_EQ(g_markerPos, c.corner);
  EXPECT_TRUE(stage.screen->IsGameAreaKnown());
  EXPECT_TRUE(stage.screen->IsGameInFront());
}

INSTANTIATE_TEST_SUITE_P(Locator, ScanTest, ::testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocatorTest, ScanStepsCycleBackToTheFirstQuarter) {
  Stage stage;
  stage.Show(stage.Canvas());
  std::vector<int> steps;
  for (int read = 0; read < 8; ++read) {
    EXPECT_FALSE(stage.screen->LocateGameArea());
    steps.push_back(g_scanStep);
  }
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6, 1, 2}));
}

struct CornerCase {
  int picture;
  int kind;
};

class CornerKindTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerKindTest, TheCornerPictureGivesTheKind) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, GetParam().picture, 321, 123);
  stage.Show(canvas);
  ASSERT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_screenKind, GetParam().kind);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{321, 123}));
  EXPECT_EQ(g_dropPoint, (Point{321 - 110, 123 + 485}));
}

INSTANTIATE_TEST_SUITE_P(Locator, CornerKindTest,
                         ::testing::Values(CornerCase{186, 1}, CornerCase{183, 2},
                                           CornerCase{180, 3}, CornerCase{177, 4},
                                           CornerCase{157, 5}));

TEST(LocatorTest, RegionTableFollowsTheOrigin) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, kCornerBoard, 700, 100);
  stage.Show(canvas);
  ASSERT_FALSE(stage.screen->LocateGameArea());  // not in the first quarter
  ASSERT_TRUE(stage.screen->LocateGameArea());
  const std::array<Rect, 10> expected = {{
      {0, 10, 0, 10},
      {700 - 553, 100 + 290, 700 - 235, 100 + 511},
      {700 + 228, 100 + 234, 700 + 373, 100 + 285},
      {700 + 75, 100 + 235, 700 + 215, 100 + 284},
      {700 + 219, 100 + 455, 700 + 364, 100 + 506},
      {700 + 166, 100 + 194, 700 + 344, 100 + 250},
      {700 - 609, 100 - 60, 700 - 183, 100 + 183},
      {700 - 53, 100 - 60, 700 + 227, 100 + 66},
      {0, 10, 0, 10},
      {0, 10, 0, 10},
  }};
  EXPECT_EQ(stage.screen->regions, expected);
}

// Once located, only the 51 x 51 box around the last corner is searched: a
// 19 x 19 corner is still inside it when its centre moved by 16, not by 17.
struct BoxCase {
  int dx;
  int dy;
  bool found;
};

class BoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxTest, LocatedReadsSearchOnlyTheBoxAroundTheLastCorner) {
  const BoxCase& c = GetParam();
  Stage stage;
  Image first = stage.Canvas();
  PasteCentred(first, kCornerBoard, 300, 200);
  stage.Show(first);
  ASSERT_TRUE(stage.screen->LocateGameArea());

  Image moved = stage.Canvas();
  PasteCentred(moved, kCornerBoard, 300 + c.dx, 200 + c.dy);
  stage.Show(moved);
  EXPECT_EQ(stage.screen->LocateGameArea(), c.found);
  EXPECT_EQ(g_scanStep, 7);
  if (c.found) {
    EXPECT_EQ(stage.screen->GetOrigin(), (Point{300 + c.dx, 200 + c.dy}));
  } else {
    EXPECT_EQ(stage.screen->GetOrigin(), (Point{0, 0}));
    EXPECT_EQ(g_screenKind, 5) << "the kind stays when a location fails";
    // The next read scans again, from the top-left quarter, where it is.
    EXPECT_TRUE(stage.screen->LocateGameArea());
    EXPECT_EQ(g_scanStep, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Locator, BoxTest,
                         ::testing::Values(BoxCase{16, 0, true}, BoxCase{-16, 16, true},
                                           BoxCase{0, -16, true}, BoxCase{17, 0, false},
                                           BoxCase{0, -17, false}, BoxCase{-17, 5, false}));

TEST(LocatorTest, AnotherScreenWithItsCornerAtTheSamePlaceIsRecognisedInOneRead) {
  Stage stage;
  Image board = stage.Canvas();
  PasteCentred(board, kCornerBoard, 300, 200);
  stage.Show(board);
  ASSERT_TRUE(stage.screen->LocateGameArea());
  Image won = stage.Canvas();
  PasteCentred(won, picture_id::kCornerWon, 300, 200);
  stage.Show(won);
  ASSERT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_screenKind, 2);
}

TEST(LocatorTest, AHeldPrimaryButtonChangesNothingNotEvenTheSnapshot) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, kCornerBoard, 300, 200);
  stage.Show(canvas);
  ASSERT_TRUE(stage.screen->LocateGameArea());
  const Image snapshot = g_windowSnapshot;
  const int captures = stage.desktop.capture_count();
  const int step = g_scanStep;

  stage.Show(stage.Canvas());  // the game is gone, but the user holds the button
  stage.desktop.SetPhysicalButton(MouseButton::kLeft, true);
  for (int read = 0; read < 3; ++read) {
    EXPECT_TRUE(stage.screen->LocateGameArea());
  }
  EXPECT_EQ(stage.desktop.capture_count(), captures);
  EXPECT_EQ(g_windowSnapshot, snapshot);
  EXPECT_EQ(g_scanStep, step);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{300, 200}));

  stage.desktop.SetPhysicalButton(MouseButton::kLeft, false);
  EXPECT_FALSE(stage.screen->LocateGameArea());
}

TEST(LocatorTest, WithSwappedButtonsThePhysicalRightButtonIsThePrimaryOne) {
  Stage stage;
  stage.Show(stage.Canvas());
  stage.desktop.SetButtonsSwapped(true);
  stage.desktop.SetPhysicalButton(MouseButton::kRight, true);
  const int captures = stage.desktop.capture_count();
  EXPECT_FALSE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_scanStep, 0) << "nothing was done";
  EXPECT_EQ(stage.desktop.capture_count(), captures);
}

TEST(LocatorTest, AWindowResizedByOnePixelIsScannedAgainFromTheTopLeftQuarter) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, kCornerBoard, 800, 600);  // bottom-right quarter
  stage.Show(canvas);
  for (int read = 1; read <= 5; ++read) stage.screen->LocateGameArea();
  ASSERT_TRUE(g_areaFound);
  ASSERT_EQ(g_scanStep, 7);

  ASSERT_TRUE(stage.desktop.ResizeWindow(stage.window, 1000, 801));
  EXPECT_FALSE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_scanStep, 1);
  EXPECT_EQ(g_windowRect.Height(), 801);
  EXPECT_EQ(g_prevWindowRect, g_windowRect);
}

TEST(LocatorTest, AMovedWindowOfTheSameSizeKeepsTheBox) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, kCornerBoard, 800, 600);
  stage.Show(canvas);
  for (int read = 1; read <= 4; ++read) stage.screen->LocateGameArea();
  ASSERT_TRUE(g_areaFound);
  ASSERT_TRUE(stage.desktop.MoveWindow(stage.window, 150, 20));
  EXPECT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_scanStep, 7);
}

TEST(LocatorTest, NoGameWindowClearsTheOriginAndKeepsTheKind) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kCornerGreenBox, 300, 200);
  stage.Show(canvas);
  ASSERT_TRUE(stage.screen->LocateGameArea());
  stage.desktop.Close(stage.window);
  EXPECT_FALSE(stage.screen->LocateGameArea());
  EXPECT_FALSE(stage.screen->HasGameWindow());
  EXPECT_FALSE(g_areaFound);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{0, 0}));
  EXPECT_EQ(g_screenKind, 4);
}

// --- Page zoom reset ------------------------------------------------------------

std::vector<std::string> ZoomChord(uint32_t tick) {
  const std::string t = std::to_string(tick);
  return {t + " key 0x11 down", t + " key 0x30 down", t + " key 0x30 up", t + " key 0x11 up"};
}

TEST(ZoomResetTest, ThreeSecondsAfterTheWindowIsFirstSeen) {
  Stage stage;
  stage.desktop.SetTickCount(1000);
  stage.screen->LocateGameArea();
  EXPECT_TRUE(g_zoomResetPending);
  EXPECT_EQ(g_firstSeenTick, 1000u);
  stage.desktop.AdvanceClock(2999);
  stage.screen->LocateGameArea();
  EXPECT_TRUE(stage.desktop.events().empty());
  stage.desktop.AdvanceClock(1);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.EventStrings(), ZoomChord(4000));
  EXPECT_FALSE(g_zoomResetPending);
  stage.desktop.AdvanceClock(10000);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.events().size(), 4u) << "once per window";
}

TEST(ZoomResetTest, TheDelayIsMeasuredAcrossTheWrapOfTheTickCount) {
  Stage stage;
  stage.desktop.SetTickCount(0xFFFFF000u);
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(2999);
  stage.screen->LocateGameArea();
  EXPECT_TRUE(stage.desktop.events().empty());
  stage.desktop.AdvanceClock(1);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.events().size(), 4u);
}

TEST(ZoomResetTest, AWindowThatNeverComesToTheFrontNeverGetsIt) {
  Stage stage;
  const WindowId other = stage.desktop.AddWindow("XTerm", "terminal", {0, 0, 300, 200});
  stage.desktop.Activate(other);
  for (int read = 0; read < 10; ++read) {
    stage.screen->LocateGameArea();
    stage.desktop.AdvanceClock(1000);
  }
  EXPECT_TRUE(stage.desktop.events().empty());
  EXPECT_TRUE(g_zoomResetPending);
  stage.desktop.Activate(stage.window);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.events().size(), 4u) << "as soon as it is in front";
}

// Right after the assistant opens, its own window holds the focus: the game
// is brought to the front for the keys instead of waiting for the user.
TEST(ZoomResetTest, WithTheAssistantsOwnWindowInFrontTheGameIsBroughtForwardFirst) {
  Stage stage;
  const WindowId own = stage.desktop.AddWindow("velmora", "Velmora", {1200, 0, 1430, 330});
  stage.screen->SetOwnWindows({own});
  stage.desktop.Activate(own);
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(2999);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.ForegroundWindow(), own) << "not before the reset is due";
  stage.desktop.AdvanceClock(1);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.ForegroundWindow(), stage.window);
  EXPECT_TRUE(stage.desktop.events().empty()) << "no keys while the assistant had the focus";
  EXPECT_TRUE(g_zoomResetPending);
  stage.desktop.AdvanceClock(500);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.EventStrings(), ZoomChord(3500));
  EXPECT_FALSE(g_zoomResetPending);
}

TEST(ZoomResetTest, NeverDuringAutomaticPlay) {
  Stage stage;
  g_autoPlayActive = true;
  for (int read = 0; read < 10; ++read) {
    stage.screen->LocateGameArea();
    stage.desktop.AdvanceClock(1000);
  }
  g_autoPlayActive = false;
  EXPECT_TRUE(stage.desktop.events().empty());
  EXPECT_TRUE(g_zoomResetPending);
}

TEST(ZoomResetTest, ANewGameWindowGetsItsOwnResetThreeSecondsAfterItIsSeen) {
  Stage stage;
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(3000);
  stage.screen->LocateGameArea();
  ASSERT_EQ(stage.desktop.events().size(), 4u);
  stage.desktop.ClearEvents();

  stage.desktop.Close(stage.window);
  const WindowId second = stage.desktop.AddWindow("Chromium", "Velmora practice", {0, 0, 900, 700});
  stage.desktop.Activate(second);
  stage.desktop.AdvanceClock(500);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.screen->hwnd, second);
  EXPECT_TRUE(g_zoomResetPending);
  EXPECT_EQ(g_firstSeenTick, 3500u);
  stage.desktop.AdvanceClock(2999);
  stage.screen->LocateGameArea();
  EXPECT_TRUE(stage.desktop.events().empty());
  stage.desktop.AdvanceClock(1);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.desktop.EventStrings(), ZoomChord(6500));
}

struct ZoomClassCase {
  const char* class_name;
  bool reset;
};

class ZoomClassTest : public ::testing::TestWithParam<ZoomClassCase> {};

// The window search only chooses Chromium-family windows, so the lock stands
// in for a window chosen earlier.
TEST_P(ZoomClassTest, OnlyBrowserFramesGetTheChord) {
  Stage stage(GetParam().class_name);
  g_lockedGameWindow = stage.window;
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(3000);
  stage.screen->LocateGameArea();
  EXPECT_EQ(stage.screen->hwnd, stage.window);
  EXPECT_EQ(stage.desktop.events().size(), GetParam().reset ? 4u : 0u);
  EXPECT_FALSE(g_zoomResetPending);
}

INSTANTIATE_TEST_SUITE_P(
    Locator, ZoomClassTest,
    ::testing::Values(ZoomClassCase{"Chromium", true}, ZoomClassCase{"Google-chrome", true},
                      ZoomClassCase{"Brave-browser", true},
                      ZoomClassCase{"Chrome_WidgetWin_1", true}, ZoomClassCase{"IEFrame", true},
                      ZoomClassCase{"MozillaWindowClass", true}, ZoomClassCase{"firefox", true},
                      ZoomClassCase{"Firefox", true}, ZoomClassCase{"Navigator", true},
                      ZoomClassCase{"XTerm", false}, ZoomClassCase{"chromium", false}),
    [](const auto& info) {
      std::string name = info.param.class_name;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

// --- Zoom on a scaled screen ------------------------------------------------------

std::vector<std::string> Chord(uint32_t tick, const char* key) {
  const std::string t = std::to_string(tick);
  return {t + " key 0x11 down", t + " key " + key + " down", t + " key " + key + " up",
          t + " key 0x11 up"};
}

struct ScaleCase {
  const char* name;
  const char* class_name;
  double scale;
  int minus_presses;  // after Ctrl+0; negative: Ctrl+plus presses
  bool unmatched;
};

class ScaledZoomTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledZoomTest, TheZoomResetUndoesTheBrowsersScale) {
  const ScaleCase& c = GetParam();
  Stage stage(c.class_name);
  g_lockedGameWindow = stage.window;
  ASSERT_TRUE(stage.desktop.SetDrawingScale(stage.window, c.scale));
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(3000);
  stage.screen->LocateGameArea();
  std::vector<std::string> expected = ZoomChord(3000);
  for (int press = 0; press < std::abs(c.minus_presses); ++press) {
    const std::vector<std::string> chord = Chord(3000, c.minus_presses > 0 ? "0xBD" : "0xBB");
    expected.insert(expected.end(), chord.begin(), chord.end());
  }
  EXPECT_EQ(stage.desktop.EventStrings(), expected);
  EXPECT_EQ(g_browserScaleUnmatched, c.unmatched);
}

INSTANTIATE_TEST_SUITE_P(
    Locator, ScaledZoomTest,
    ::testing::Values(ScaleCase{"unscaled", "Chromium", 1.0, 0, false},
                      ScaleCase{"at_125_percent", "Chromium", 1.25, 2, false},
                      ScaleCase{"at_150_percent", "Google-chrome", 1.5, 4, false},
                      ScaleCase{"at_200_percent", "Chrome_WidgetWin_1", 2.0, 5, false},
                      ScaleCase{"below_one", "Chromium", 0.8, -2, false},
                      ScaleCase{"at_110_dpi", "Chromium", 1.140625, 0, true},
                      // Firefox's zoom levels are not known: Ctrl+0 only.
                      ScaleCase{"firefox_scaled", "firefox", 1.5, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaledZoomTest, ANewWindowForgetsAnUnmatchedScale) {
  Stage stage;
  ASSERT_TRUE(stage.desktop.SetDrawingScale(stage.window, 1.140625));
  stage.screen->LocateGameArea();
  stage.desktop.AdvanceClock(3000);
  stage.screen->LocateGameArea();
  ASSERT_TRUE(g_browserScaleUnmatched);
  stage.desktop.Close(stage.window);
  const WindowId second = stage.desktop.AddWindow("Chromium", "Velmora practice", {0, 0, 900, 700});
  stage.desktop.Activate(second);
  stage.screen->LocateGameArea();
  EXPECT_FALSE(g_browserScaleUnmatched);
}

// --- Page fitting and the fall-back kinds ----------------------------------------------

constexpr int kHomeX = 970;
constexpr int kHomeY = 120;

// A browser frame 1000 x 800 (a Windows Chromium one unless told) with its
// page area child of the given size, and the portal's home icon on the page.
struct FittedStage : Stage {
  FittedStage(int page_width, int page_height, const char* frame_class = "Chrome_WidgetWin_1")
      : Stage(frame_class) {
    page = desktop.AddChild(window, kPageAreaClass, "page", {0, 80, page_width, 80 + page_height});
    Image canvas = Canvas();
    PasteCentred(canvas, picture_id::kHomeIcon, kHomeX, kHomeY);
    Show(canvas);
  }
  WindowId page = kNoWindow;
};

struct FitCase {
  int page_width;
  int page_height;
  bool resized;
  int new_width;
  int new_height;
  // 8 where the window shrank under the home icon in the read that fitted it.
  int kind;
};

class PageFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(PageFitTest, ThePageAreaIsBroughtTo848By600) {
  const FitCase& c = GetParam();
  FittedStage stage(c.page_width, c.page_height);
  EXPECT_FALSE(stage.screen->LocateGameArea()) << "the home icon is first seen in this read";
  EXPECT_TRUE(g_homeIconSeen);
  EXPECT_EQ(stage.desktop.resize_requests(), 0);

  EXPECT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_resizedBrowser, stage.window);
  EXPECT_EQ(g_screenKind, c.kind);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{kHomeX, kHomeY}));
  EXPECT_EQ(stage.desktop.resize_requests(), c.resized ? 1 : 0);
  Rect r{};
  stage.desktop.GetWindowRect(stage.window, &r);
  EXPECT_EQ(r.Width(), c.new_width);
  EXPECT_EQ(r.Height(), c.new_height);
}

INSTANTIATE_TEST_SUITE_P(Locator, PageFitTest,
                         ::testing::Values(FitCase{848, 600, false, 1000, 800, 7},
                                           FitCase{900, 600, true, 1000 - 900 + 848 - 5, 800, 8},
                                           FitCase{800, 600, true, 1000 - 800 + 848, 800, 7},
                                           FitCase{848, 590, true, 1000 - 5, 800 - 590 + 600, 7},
                                           FitCase{700, 650, true, 1000 - 700 + 848 - 5,
                                                   800 - 650 + 600, 7}));

TEST(PageFitTest, WithoutTheHomeIconAFittedWindowIsKind8) {
  FittedStage stage(848, 600);
  stage.screen->LocateGameArea();
  ASSERT_TRUE(stage.screen->LocateGameArea());
  ASSERT_EQ(g_screenKind, 7);
  stage.Show(stage.Canvas());
  EXPECT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_screenKind, 8);
  EXPECT_FALSE(g_homeIconSeen);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{kHomeX, kHomeY})) << "the last home icon place";
  EXPECT_NE(g_scanStep, 7) << "the corner search goes on";
}

TEST(PageFitTest, ACornerFoundInAFittedWindowWinsOverTheFallBack) {
  FittedStage stage(848, 600);
  stage.screen->LocateGameArea();
  ASSERT_TRUE(stage.screen->LocateGameArea());
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kHomeIcon, kHomeX, kHomeY);
  PasteCentred(canvas, picture_id::kCornerGreenBox, 200, 200);
  stage.Show(canvas);
  // The scan goes on through the sixths while the fall-back kind is shown.
  for (int read = 0; read < 6 && g_screenKind != 4; ++read) stage.screen->LocateGameArea();
  EXPECT_EQ(g_screenKind, 4);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{200, 200}));
}

TEST(PageFitTest, NoFittingDuringAutomaticPlay) {
  FittedStage stage(900, 600);
  g_autoPlayActive = true;
  stage.screen->LocateGameArea();
  const bool located = stage.screen->LocateGameArea();
  g_autoPlayActive = false;
  EXPECT_FALSE(located);
  EXPECT_EQ(g_resizedBrowser, kNoWindow);
  EXPECT_EQ(stage.desktop.resize_requests(), 0);
}

// On X11 Chromium draws its page into its top-level window: without a page
// area child (the browser does not tell where its page lies) nothing is
// fitted and the fall-back kinds never come up.
TEST(PageFitTest, AnX11ChromiumWindowWithoutAPageChildIsNeverFittedAndGivesNoFallBackKind) {
  Stage stage("Chromium");
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kHomeIcon, kHomeX, kHomeY);
  stage.Show(canvas);
  for (int read = 0; read < 8; ++read) EXPECT_FALSE(stage.screen->LocateGameArea());
  EXPECT_TRUE(g_homeIconSeen);
  EXPECT_EQ(g_homeIconPos, (Point{kHomeX, kHomeY}));
  EXPECT_EQ(g_resizedBrowser, kNoWindow);
  EXPECT_EQ(stage.desktop.resize_requests(), 0);
}

// Where the desktop gives an X11 Chromium-family window its page child, the
// window is fitted as a Windows Chromium frame is.
class PageFitByFrameTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PageFitByFrameTest, ChromiumFamilyFramesWithAPageChildAreFitted) {
  FittedStage stage(900, 600, GetParam());
  stage.screen->LocateGameArea();
  EXPECT_TRUE(stage.screen->LocateGameArea());
  EXPECT_EQ(g_resizedBrowser, stage.window);
  EXPECT_EQ(stage.desktop.resize_requests(), 1);
  EXPECT_EQ(g_screenKind, 8) << "the window shrank under the home icon";
}

INSTANTIATE_TEST_SUITE_P(Locator, PageFitByFrameTest,
                         ::testing::Values("Chrome_WidgetWin_1", "Chromium", "Google-chrome",
                                           "Microsoft-edge"));

}  // namespace
}  // namespace velmora::testing
