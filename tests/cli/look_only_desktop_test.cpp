// The probe's desktop looks but never touches: the assistant's own locate,
// run on it, sends no key (the zoom reset falls due) and moves no window.
#include "cli/look_only_desktop.h"

#include <gtest/gtest.h>

#include "game/game_screen.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "platform/sim/sim_desktop.h"
#include "platform/window_utils.h"

namespace velmora::cli {
namespace {

class LookOnlyDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecognitionState();
    g_lockedGameWindow = kNoWindow;
    browser_ = sim_.AddWindow("Chromium", "Practice - Chromium", Rect{100, 50, 1100, 850});
    sim_.Activate(browser_);
  }
  void TearDown() override {
    ResetRecognitionState();
    g_lockedGameWindow = kNoWindow;
  }

  SimDesktop sim_;
  WindowId browser_ = kNoWindow;
};

// Two locates five seconds apart with the browser in front: the second one
// resets the page zoom.
void LocateTwice(SimDesktop& sim, GameScreen& screen) {
  screen.LocateGameArea();
  sim.AdvanceClock(5000);
  screen.LocateGameArea();
}

TEST_F(LookOnlyDesktopTest, TheDueZoomResetIsNeverSent) {
  {
    // On the plain desktop the same steps send the key chord.
    GameScreen screen(sim_);
    LocateTwice(sim_, screen);
    ASSERT_FALSE(sim_.events().empty());
  }
  ResetRecognitionState();
  sim_.ClearEvents();

  LookOnlyDesktop desktop(&sim_);
  GameScreen screen(desktop);
  LocateTwice(sim_, screen);
  EXPECT_EQ(screen.hwnd, browser_) << "the look itself goes through";
  EXPECT_FALSE(g_zoomResetPending) << "the reset was due and tried";
  EXPECT_TRUE(sim_.events().empty());
}

TEST_F(LookOnlyDesktopTest, NoRequestReachesTheWindowSystem) {
  LookOnlyDesktop desktop(&sim_);
  const WindowId other = sim_.AddWindow("Notepad", "notes", Rect{0, 0, 500, 500});
  sim_.Activate(other);
  EXPECT_FALSE(desktop.SetForegroundWindow(browser_));
  EXPECT_FALSE(desktop.ResizeWindow(browser_, 848, 600));
  EXPECT_FALSE(desktop.SendMouseMove(Point{300, 300}));
  EXPECT_FALSE(desktop.SendMouseButton(MouseButton::kLeft, true));
  EXPECT_FALSE(desktop.SendMouseButton(MouseButton::kLeft, false));
  EXPECT_FALSE(SendKeyChord(desktop, kKeyControl, kKeyDigit0));
  EXPECT_EQ(sim_.foreground_requests(), 0);
  EXPECT_EQ(sim_.resize_requests(), 0);
  EXPECT_TRUE(sim_.events().empty());
  EXPECT_EQ(sim_.ForegroundWindow(), other);
  EXPECT_EQ(desktop.TopLevelWindows(), sim_.TopLevelWindows());
}

}  // namespace
}  // namespace velmora::cli
