#include "app/play_cycle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/activity_log.h"
#include "app/fake_timers.h"
#include "app/game_scenes.h"
#include "app/play_state.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/wayland_notice.h"
#include "game/window_search.h"
#include "imaging/bitmap_ops.h"
#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"
#include "settings/settings.h"
#include "support/call_counting_desktop.h"
#include "support/fresh_folder.h"
#include "support/sim_scene.h"

namespace velmora {
namespace {

using testing::BrowserWindow;
using testing::FakeTimers;

class RecordingView final : public PlayView {
 public:
  void SetStatusText(int index, const std::string& text) override { status[index] = text; }
  void ShowAutoPlayState(bool running) override { autoplay_states.push_back(running); }
  void ShowExpandedState(bool expanded) override { expanded_states.push_back(expanded); }
  void ApplyCollapsedLayout(bool collapsed, int offset) override {
    layouts.emplace_back(collapsed, offset);
  }
  void SetShowHintEnabled(bool enabled) override { show_hint_enabled.push_back(enabled); }
  void SetDisplayState(const std::string& state) override { display_states.push_back(state); }
  void SetDisplayMoves(const std::vector<int32_t>& moves) override {
    display_moves.push_back(moves);
  }
  bool IsBugReportOpen() override { return bug_report_open; }
  bool IsAutoPlayButtonAt(Point screen) override {
    return screen.x >= autoplay_button.left && screen.x < autoplay_button.right &&
           screen.y >= autoplay_button.top && screen.y < autoplay_button.bottom;
  }
  WindowId OwnWindow() override { return own_window; }
  // Moves the simulated window as the window system would.
  void MoveWindowTo(Point top_left) override {
    moves_to.push_back(top_left);
    if (desktop != nullptr) desktop->MoveWindow(own_window, top_left.x, top_left.y);
  }

  std::string status[6];
  std::vector<bool> autoplay_states;
  std::vector<bool> expanded_states;
  std::vector<std::pair<bool, int>> layouts;
  std::vector<bool> show_hint_enabled;
  std::vector<std::string> display_states;
  std::vector<std::vector<int32_t>> display_moves;
  bool bug_report_open = false;
  Rect autoplay_button{1300, 100, 1394, 129};
  WindowId own_window = kNoWindow;
  SimDesktop* desktop = nullptr;
  std::vector<Point> moves_to;
};

constexpr Size kPageSize{1000, 800};
constexpr Rect kFrame{100, 50, 1100, 850};
constexpr Point kOrigin{300, 70};

class PlayCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPlayCycleState();
    ResetRecognitionState();
    ResetEngineState();
    ClearObjectLists();
    g_lockedGameWindow = kNoWindow;
    g_settings = Settings{};
    desktop_.SetScreenSize(Size{1600, 1000});
    desktop_.SetTickCount(1000);
    browser_ = testing::AddChromeWindow(desktop_, kFrame, "Practice - Chromium");
    desktop_.Activate(browser_.frame);
    timers_ = std::make_unique<FakeTimers>(desktop_);
    screen_ = std::make_unique<GameScreen>(desktop_);
    engine_ = std::make_unique<Engine>();
    cycle_ = std::make_unique<PlayCycle>(desktop_, *screen_, *engine_, *timers_, view_, *timers_,
                                         random_);
    timers_->before_fire = [this] { engine_->WaitForWorker(); };
  }

  void TearDown() override {
    engine_->WaitForWorker();
    ResetEngineState();
    ResetPlayCycleState();
  }

  void Show(const Image& page) { desktop_.SetContent(browser_.frame, page); }

  void Run(uint64_t ms) {
    timers_->RunFor(ms, [this](int id) { cycle_->OnTimer(id); });
  }

  // Starts the cycle and lets monitoring find the game (at most six reads).
  void StartAndLocate() {
    cycle_->Start();
    Run(3500);
    ASSERT_TRUE(screen_->IsGameAreaKnown()) << "status: " << view_.status[0];
  }

  std::vector<std::pair<int, uint32_t>> ArmingsOf(int id) const {
    std::vector<std::pair<int, uint32_t>> out;
    for (const auto& a : timers_->armings()) {
      if (a.first == id) out.push_back(a);
    }
    return out;
  }

  int ButtonDowns() const {
    return static_cast<int>(std::count_if(
        desktop_.events().begin(), desktop_.events().end(),
        [](const SimEvent& e) { return e.kind == SimEvent::Kind::kMouseButton && e.down; }));
  }

  SimDesktop desktop_;
  BrowserWindow browser_;
  RecordingView view_;
  SeededRandom random_{7};
  std::unique_ptr<FakeTimers> timers_;
  std::unique_ptr<GameScreen> screen_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<PlayCycle> cycle_;
};

TEST_F(PlayCycleTest, WithoutABrowserTheStatusSaysGameNotFound) {
  desktop_.Close(browser_.frame);
  cycle_->Start();
  Run(1000);
  EXPECT_EQ(view_.status[0], "Game Not Found");
  EXPECT_EQ(view_.status[2], "Games: 0");
  EXPECT_EQ(view_.status[4], "Wins: 0");
}

struct SessionNoticeCase {
  const char* what;
  std::optional<std::string> wayland_display;
  std::optional<std::string> session_type;
  bool browser_shown;
  bool told;
};

class WaylandNoticeTest : public PlayCycleTest,
                          public ::testing::WithParamInterface<SessionNoticeCase> {};

// A Wayland session whose browser X cannot see is told on standard error,
// once for the whole run however long the game stays unfound.
TEST_P(WaylandNoticeTest, IsGivenOnceAndOnlyWhenXSeesNoBrowserInAWaylandSession) {
  const SessionNoticeCase& c = GetParam();
  SCOPED_TRACE(c.what);
  const testing::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland_display);
  const testing::ScopedEnv session("XDG_SESSION_TYPE", c.session_type);
  if (!c.browser_shown) desktop_.Close(browser_.frame);
  ::testing::internal::CaptureStderr();
  cycle_->Start();
  Run(5000);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, c.told ? std::string("velmora: ") + kWaylandBrowserNotice + "\n" : "");
}

INSTANTIATE_TEST_SUITE_P(Sessions, WaylandNoticeTest,
                         ::testing::Values(SessionNoticeCase{"Wayland, no browser", "wayland-0",
                                                             std::nullopt, false, true},
                                           SessionNoticeCase{"Wayland by session type, no browser",
                                                             std::nullopt, "wayland", false, true},
                                           SessionNoticeCase{"Wayland, a browser X shows",
                                                             "wayland-0", "wayland", true, false},
                                           SessionNoticeCase{"X11, no browser", std::nullopt, "x11",
                                                             false, false}));

struct StepPeriodCase {
  int speed;
  uint32_t period;
};

class PlayCycleStepPeriodTest : public PlayCycleTest,
                                public ::testing::WithParamInterface<StepPeriodCase> {};

TEST_P(PlayCycleStepPeriodTest, StepPeriodFollowsThePlaySpeedAndTheFirstStepComesAfter500Ms) {
  const StepPeriodCase& c = GetParam();
  g_settings.PlaySpeed = c.speed;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  timers_->ClearArmings();
  cycle_->ToggleAutoPlay();
  ASSERT_TRUE(g_autoPlayActive);
  EXPECT_EQ(ArmingsOf(kStepTimer), (std::vector<std::pair<int, uint32_t>>{{kStepTimer, 500}}));
  timers_->ClearArmings();
  Run(499);
  EXPECT_TRUE(ArmingsOf(kStepTimer).empty()) << "no step before 500 ms";
  Run(1);
  EXPECT_EQ(ArmingsOf(kStepTimer), (std::vector<std::pair<int, uint32_t>>{{kStepTimer, c.period}}));
  cycle_->ToggleAutoPlay();
}

// The fastest and the slowest speed.
INSTANTIATE_TEST_SUITE_P(Speeds, PlayCycleStepPeriodTest,
                         ::testing::Values(StepPeriodCase{5, 1505}, StepPeriodCase{10, 3010}));

struct PlayTimeCase {
  int play_time;
  std::optional<uint32_t> limit;
};

class PlayCyclePlayTimeTest : public PlayCycleTest,
                              public ::testing::WithParamInterface<PlayTimeCase> {};

TEST_P(PlayCyclePlayTimeTest, PlayTimeLimitArmsAOneShotOrNone) {
  const PlayTimeCase& c = GetParam();
  g_settings.PlayTime = c.play_time;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  EXPECT_EQ(timers_->IsArmed(kPlayTimeLimitTimer), c.limit.has_value());
  if (c.limit) {
    EXPECT_EQ(timers_->PeriodOf(kPlayTimeLimitTimer), *c.limit);
  }
  EXPECT_TRUE(g_settings.AlwaysPlayAgain) << "a limit implies playing on";
  cycle_->ToggleAutoPlay();
  EXPECT_FALSE(timers_->IsArmed(kPlayTimeLimitTimer));
}

// 1 hour, 8 hours, 24 hours and "Never Stop".
INSTANTIATE_TEST_SUITE_P(PlayTimes, PlayCyclePlayTimeTest,
                         ::testing::Values(PlayTimeCase{0, 3600000u}, PlayTimeCase{3, 28800000u},
                                           PlayTimeCase{5, 86400000u},
                                           PlayTimeCase{6, std::nullopt}));

TEST_F(PlayCycleTest, ReachedLimitStopsAtTheNextResultScreen) {
  g_settings.PlayTime = 0;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  cycle_->OnTimer(kPlayTimeLimitTimer);
  EXPECT_FALSE(g_settings.AlwaysPlayAgain);
  EXPECT_TRUE(g_autoPlayActive) << "the game in progress is finished first";
  Show(testing::ResultScreen(kPageSize, kOrigin, true, 2));
  Run(5000);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_EQ(view_.status[2], "Games: 1");
}

TEST_F(PlayCycleTest, WithPlayAgainOffAutoPlayStopsAtTheFirstResultScreen) {
  g_settings.AlwaysPlayAgain = false;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  Run(600);
  EXPECT_TRUE(g_autoPlayActive);
  Show(testing::ResultScreen(kPageSize, kOrigin, false, 0));
  desktop_.ClearEvents();
  Run(4000);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_EQ(ButtonDowns(), 0) << "the result screen's button is not pressed";
  EXPECT_EQ(view_.status[2], "Games: 1");
  EXPECT_EQ(view_.status[4], "Wins: 0");
  EXPECT_FALSE(view_.autoplay_states.back());
}

TEST_F(PlayCycleTest, PlayHintWithAMovePlaysItAndStops) {
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  desktop_.ClearEvents();
  const Point cursor_before = desktop_.CursorPos();
  cycle_->PlayHint();
  EXPECT_TRUE(g_autoPlayActive);
  EXPECT_TRUE(g_singleHintMode);
  EXPECT_EQ(desktop_.CursorPos(), cursor_before) << "Play Hint does not move the cursor away";
  Run(600);
  EXPECT_EQ(ButtonDowns(), 1);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_FALSE(g_singleHintMode);
}

TEST_F(PlayCycleTest, PlayHintWithoutAMoveGivesUpAfterThreeSeconds) {
  Show(testing::EmptyBoard(kPageSize, kOrigin));
  StartAndLocate();
  desktop_.ClearEvents();
  cycle_->PlayHint();
  Run(2900);
  EXPECT_TRUE(g_autoPlayActive) << "still trying";
  Run(3000);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_EQ(ButtonDowns(), 0);
}

struct HoldCase {
  const char* where;
  Point cursor;
  bool stops;
};

class PlayCycleHoldTest : public PlayCycleTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(PlayCycleHoldTest, HoldingThePrimaryButtonStillStopsAutoPlayUnlessOverTheButton) {
  const HoldCase& c = GetParam();
  Show(testing::EmptyBoard(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  Run(600);
  ASSERT_TRUE(g_autoPlayActive);
  const uint32_t now = desktop_.TickCount();
  desktop_.MoveCursorAt(now, c.cursor);
  desktop_.HoldButton(MouseButton::kLeft, now, now + 6000);
  Run(5000);
  EXPECT_EQ(!g_autoPlayActive, c.stops) << c.where;
  if (g_autoPlayActive) cycle_->ToggleAutoPlay();
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlayCycleHoldTest,
    ::testing::Values(HoldCase{"over the game", Point{kFrame.left + 500, kFrame.top + 400}, true},
                      HoldCase{"over the AutoPlay button", Point{1320, 110}, false}));

TEST_F(PlayCycleTest, AResultScreenCountsOneGameHoweverOftenItIsRead) {
  Show(testing::ResultScreen(kPageSize, kOrigin, true, 3));
  cycle_->Start();
  Run(8000);
  EXPECT_EQ(view_.status[2], "Games: 1") << "the first result after start-up counts";
  EXPECT_EQ(view_.status[4], "Wins: 1");
  Show(testing::TitleScreen(kPageSize, kOrigin));
  Run(4000);
  Show(testing::ResultScreen(kPageSize, kOrigin, false, 0));
  Run(4000);
  EXPECT_EQ(view_.status[2], "Games: 2");
  EXPECT_EQ(view_.status[4], "Wins: 1");
}

TEST_F(PlayCycleTest, ShowHintFinishesAfterTheSearch) {
  g_settings.AlwaysHint = false;
  Show(testing::BoardWithReadyOrder(kPageSize, kOrigin));
  StartAndLocate();
  view_.display_moves.clear();
  desktop_.ClearEvents();
  cycle_->ShowHint();
  ASSERT_TRUE(timers_->IsArmed(kShowHintFinishTimer)) << "the engine searches";
  Run(100);
  EXPECT_FALSE(timers_->IsArmed(kShowHintFinishTimer));
  ASSERT_FALSE(view_.display_moves.empty());
  EXPECT_EQ(view_.display_moves.back(), (std::vector<int32_t>{kClickTargetsMove}));
  EXPECT_EQ(ButtonDowns(), 0) << "a hint clicks nothing";
}

TEST_F(PlayCycleTest, CollapsingDuringAutoPlayKeepsShowHintDisabledUntilItStops) {
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  cycle_->CollapseExpand();
  EXPECT_FALSE(cycle_->expanded());
  EXPECT_EQ(view_.layouts.back(), (std::pair<bool, int>{true, 232}));
  EXPECT_FALSE(view_.show_hint_enabled.back());
  cycle_->CollapseExpand();
  EXPECT_TRUE(cycle_->expanded());
  EXPECT_FALSE(view_.show_hint_enabled.back()) << "automatic play still runs";
  EXPECT_TRUE(view_.expanded_states.back());
  cycle_->ToggleAutoPlay();
  EXPECT_FALSE(view_.autoplay_states.back());
}

TEST_F(PlayCycleTest, AnotherWindowInFrontIsAnsweredAfterTheGracePeriod) {
  Show(testing::EmptyBoard(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  Run(600);
  const WindowId other = desktop_.AddWindow("Editor", "notes", Rect{0, 0, 600, 500});
  desktop_.Activate(other);
  Run(2500);
  EXPECT_EQ(desktop_.ForegroundWindow(), other) << "within the grace period";
  Run(1500);
  EXPECT_EQ(desktop_.ForegroundWindow(), browser_.frame);
  cycle_->ToggleAutoPlay();
}

TEST_F(PlayCycleTest, LosingTheGameWindowStopsAutoPlay) {
  Show(testing::EmptyBoard(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  Run(600);
  desktop_.Close(browser_.frame);
  Run(4000);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_EQ(view_.status[0], "Game Not Found");
}

TEST_F(PlayCycleTest, TheActivityLogRecordsOnlyMovesThatClicked) {
  const std::string path =
      ::testing::TempDir() + "/play-cycle-activity-" + std::to_string(::getpid());
  std::remove(path.c_str());
  auto log = ActivityLog::Open(path);
  ASSERT_NE(log, nullptr);
  cycle_->SetActivityLog(log.get());
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  // The user holds the button over the game: the step decides, nothing is sent.
  const uint32_t now = desktop_.TickCount();
  desktop_.HoldButton(MouseButton::kLeft, now, now + 1200);
  cycle_->ToggleAutoPlay();
  Run(1000);
  EXPECT_EQ(ButtonDowns(), 0);
  Run(2000);
  EXPECT_EQ(ButtonDowns(), 1) << "once the button is free, the box button is pressed";
  cycle_->ToggleAutoPlay();
  cycle_->SetActivityLog(nullptr);
  log.reset();
  std::ifstream in(path);
  int move_lines = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" moves list=[5] kind=4 ") != std::string::npos) ++move_lines;
  }
  EXPECT_EQ(move_lines, 1);
  std::remove(path.c_str());
}

// Takes the first move list from velmora after its first click: the user's
// primary button goes down, or another program's window takes the front.
class TakeOverAfterFirstClick final : public DesktopWrapper {
 public:
  TakeOverAfterFirstClick(SimDesktop* target, WindowId front)
      : DesktopWrapper(target), sim_(target), front_(front) {}
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (down || done_) return sent;
    done_ = true;
    if (front_ == kNoWindow) {
      sim_->SetPhysicalButton(MouseButton::kLeft, true);
    } else {
      sim_->Activate(front_);
    }
    return sent;
  }

 private:
  SimDesktop* sim_;
  WindowId front_;
  bool done_ = false;
};

class PlayCycleCutTest : public PlayCycleTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayCycleCutTest, AListCutShortGetsALineOfItsOwn) {
  const bool take_front = GetParam();
  const WindowId editor =
      take_front ? desktop_.AddWindow("Gedit", "notes", Rect{1200, 0, 1500, 300}) : kNoWindow;
  desktop_.Activate(browser_.frame);
  TakeOverAfterFirstClick taking(&desktop_, editor);
  cycle_ =
      std::make_unique<PlayCycle>(taking, *screen_, *engine_, *timers_, view_, *timers_, random_);
  const std::string path = ::testing::TempDir() + "/play-cycle-cut-" + std::to_string(::getpid());
  std::remove(path.c_str());
  auto log = ActivityLog::Open(path);
  ASSERT_NE(log, nullptr);
  cycle_->SetActivityLog(log.get());
  // The ready order's move is three clicks: its item, its slot, the drop point.
  Show(testing::BoardWithReadyOrder(kPageSize, kOrigin));
  StartAndLocate();
  cycle_->ToggleAutoPlay();
  Run(1500);
  EXPECT_EQ(ButtonDowns(), 1);
  cycle_->SetActivityLog(nullptr);
  cycle_.reset();
  log.reset();
  desktop_.SetPhysicalButton(MouseButton::kLeft, false);
  std::ifstream in(path);
  std::vector<std::string> cuts;
  int not_sent = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find(" cut list=[9] kind=5 ") != std::string::npos) cuts.push_back(line);
    if (line.find(" not-sent ") != std::string::npos) ++not_sent;
  }
  ASSERT_EQ(cuts.size(), 1u);
  const std::string why = take_front ? "\" (class Gedit) came to the front\""
                                     : "why=\"the primary mouse button is down\"";
  EXPECT_NE(cuts[0].find(" after=1 point=1 "), std::string::npos) << cuts[0];
  EXPECT_NE(cuts[0].find(why), std::string::npos) << cuts[0];
  EXPECT_EQ(not_sent, 0) << "a cut list is not one the window system refused";
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(ButtonOrFront, PlayCycleCutTest, ::testing::Bool());

// The assistant's window as a new user first sees it: over the game.
constexpr Rect kOwnWindowOverGame{600, 300, 829, 680};

TEST_F(PlayCycleTest, TheWindowOverTheGameMovesBesideItWhenTheGameIsFound) {
  view_.own_window = desktop_.AddWindow("velmora", "Velmora", kOwnWindowOverGame);
  view_.desktop = &desktop_;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  Run(2000);
  // The board ends at x 1006 on the screen, and the margin beyond it.
  ASSERT_EQ(view_.moves_to.size(), 1u);
  EXPECT_EQ(view_.moves_to[0], (Point{1006 + kGameAreaMargin, 300}));
  Rect own;
  ASSERT_TRUE(desktop_.GetWindowRect(view_.own_window, &own));
  EXPECT_FALSE(RectsOverlap(own, GameAreaOnScreen(kFrame, kOrigin)));
}

// The placement looks at the windows at every monitoring tick; the read just
// before it asked the same rectangles with its other questions (on X, one
// round trip for them all), so the tick asks each only once.
TEST_F(PlayCycleTest, AMonitoringTickAsksTheWindowsRectanglesOnce) {
  view_.own_window = desktop_.AddWindow("velmora", "Velmora", kOwnWindowOverGame);
  view_.desktop = &desktop_;
  testing::CallCountingDesktop counting(&desktop_);
  screen_ = std::make_unique<GameScreen>(counting);
  cycle_ =
      std::make_unique<PlayCycle>(counting, *screen_, *engine_, *timers_, view_, *timers_, random_);
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  Run(2000);
  ASSERT_EQ(view_.moves_to.size(), 1u);
  counting.ResetCounts();
  Run(500);
  // The game window's and the assistant's.
  EXPECT_EQ(counting.Count("GetWindowRect"), 2);
  // Still placed by what the read saw: dragged over the game, the window is
  // taken for placed by the user.
  desktop_.MoveWindow(view_.own_window, 550, 250);
  Run(3000);
  EXPECT_EQ(view_.moves_to.size(), 1u);
  EXPECT_TRUE(cycle_->placement().user_placed());
  cycle_.reset();
  screen_.reset();
}

TEST_F(PlayCycleTest, AWindowTheUserDraggedOverTheGameStaysAndIsNotRead) {
  view_.own_window = desktop_.AddWindow("velmora", "Velmora", kOwnWindowOverGame);
  view_.desktop = &desktop_;
  Show(testing::TitleScreen(kPageSize, kOrigin));
  StartAndLocate();
  Run(1000);
  ASSERT_EQ(view_.moves_to.size(), 1u);
  // Dragged over the title screen's box button (window 466..644, 264..320).
  desktop_.MoveWindow(view_.own_window, 550, 250);
  Run(3000);
  EXPECT_EQ(view_.moves_to.size(), 1u) << "a window the user placed is left there";
  EXPECT_TRUE(cycle_->placement().user_placed());
  // Where it covers the game the snapshot holds nothing, not its pixels.
  ASSERT_FALSE(g_windowSnapshot.empty());
  EXPECT_EQ(g_windowSnapshot.GetPixel(500, 280), 0u);
  EXPECT_EQ(g_windowSnapshot.GetPixel(445, 400), testing::kSceneBackground);
  // The button it hides is not read, so not pressed.
  cycle_->ToggleAutoPlay();
  Run(4000);
  cycle_->ToggleAutoPlay();
  EXPECT_EQ(ButtonDowns(), 0);
}

TEST(PlayTimeLimitTest, LimitsByIndex) {
  uint32_t ms = 0;
  const uint32_t expected[] = {3600000, 7200000, 14400000, 28800000, 57600000, 86400000};
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(PlayTimeLimitMs(i, &ms));
    EXPECT_EQ(ms, expected[i]);
  }
  EXPECT_FALSE(PlayTimeLimitMs(6, &ms));
  EXPECT_FALSE(PlayTimeLimitMs(-1, &ms));
  EXPECT_FALSE(PlayTimeLimitMs(7, &ms));
}

}  // namespace
}  // namespace velmora
