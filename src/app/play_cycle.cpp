#include "app/play_cycle.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/activity_log.h"
#include "app/elapsed_time.h"
#include "app/play_state.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "game/wayland_notice.h"
#include "input/move_execution.h"
#include "platform/window_utils.h"
#include "settings/settings.h"

namespace velmora {

namespace {

constexpr int kStatusGame = 0;
constexpr int kStatusPlayTime = 1;
constexpr int kStatusGames = 2;
constexpr int kStatusWins = 4;

std::string CounterText(const char* label, int32_t value) {
  char text[48];
  std::snprintf(text, sizeof text, "%s: %d", label, value);
  return text;
}

}  // namespace

bool PlayTimeLimitMs(int play_time, uint32_t* period_ms) {
  constexpr uint32_t kHourMs = 3600000u;
  if (play_time < 0 || play_time >= static_cast<int>(kPlayTimeLimitHours.size())) return false;
  *period_ms = static_cast<uint32_t>(kPlayTimeLimitHours[static_cast<size_t>(play_time)]) * kHourMs;
  return true;
}

PlayCycle::PlayCycle(Desktop& desktop, GameScreen& screen, Engine& engine, TimerHost& timers,
                     PlayView& view, WallClock& clock, RandomSource& random)
    : desktop_(desktop),
      screen_(screen),
      engine_(engine),
      timers_(timers),
      view_(view),
      clock_(clock),
      random_(random) {}

void PlayCycle::Start() {
  show_play_time_ = false;
  step_idle_ = true;
  SetStatus(kStatusGames, CounterText("Games", 0));
  SetStatus(kStatusWins, CounterText("Wins", 0));
  timers_.SetTimer(kMonitorTimer, kMonitorPeriodMs);
  timers_.SetTimer(kShowPlayTimeTimer, kShowPlayTimeDelayMs);
}

void PlayCycle::NoticeWaylandBrowserOnce() {
  if (wayland_notice_given_) return;
  if (!WaylandNoticeDue(IsWaylandSessionNow(), desktop_)) return;
  wayland_notice_given_ = true;
  std::fprintf(stderr, "velmora: %s\n", kWaylandBrowserNotice);
}

void PlayCycle::OnTimer(int id) {
  switch (id) {
    case kMonitorTimer:
      timers_.KillTimer(kMonitorTimer);
      // Learnt at every tick: the window gets its id when first shown and
      // loses it in the notification area.
      screen_.SetOwnWindows({view_.OwnWindow()});
      if (!view_.IsBugReportOpen()) {
        if (screen_.IsGameAreaKnown() || screen_.LocateGameArea()) {
          const uint64_t locations = screen_.Locations();
          MonitorTick();
          // After the read, so that the windows it asked about with its
          // other questions need not be asked again.
          if (screen_.IsGameAreaKnown()) KeepOutOfGame(screen_.Locations() != locations);
        } else if (!screen_.HasGameWindow()) {
          SetStatus(kStatusGame, "Game Not Found");
          NoticeWaylandBrowserOnce();
        } else if (g_browserScaleUnmatched) {
          // No zoom level undoes the browser's scale; the manual says how to
          // start it at scale 1.
          SetStatus(kStatusGame, kBrowserScaleStatus);
        } else if (!screen_.IsGameAreaKnown()) {
          SetStatus(kStatusGame,
                    g_zoomResetPending ? "searching for game area" : "Searching for game area");
        }
      }
      timers_.SetTimer(kMonitorTimer, kMonitorPeriodMs);
      break;
    case kStepTimer:
      StepTick();
      break;
    case kPlayTimeLimitTimer:
      timers_.KillTimer(kPlayTimeLimitTimer);
      // In memory only: the game in progress is finished, then play stops at
      // its result screen.
      g_settings.AlwaysPlayAgain = false;
      break;
    case kPlayTimeTimer:
      ShowPlayTime();
      break;
    case kShowPlayTimeTimer:
      timers_.KillTimer(kShowPlayTimeTimer);
      show_play_time_ = true;
      break;
    case kFrontWatchdogTimer:
      WatchdogTick();
      break;
    case kShowHintFinishTimer:
      FinishShowHint();
      break;
    case kStepFinishTimer:
      FinishStep();
      break;
    default:
      break;
  }
}

void PlayCycle::MonitorTick() {
  if (!g_autoPlayActive) {
    const std::string state = screen_.ReadScreen();
    CountGames(state);
    view_.SetDisplayState(state);
    if (g_settings.AlwaysHint) view_.SetDisplayMoves(engine_.NextMoves(state));
  }
  const char* status = "Monitoring game...";
  if (g_engineBusy.load(std::memory_order_acquire)) {
    status = "Thinking...";
  } else if (g_autoPlayActive) {
    status = "Playing...";
  }
  SetStatus(kStatusGame, status);
}

void PlayCycle::CountGames(const std::string& state) {
  if (state.size() > 7 && state[7] == 'X') {
    if (!g_inGame) return;
    g_inGame = false;
    ++g_gamesPlayed;
    if (g_levelWon) {
      ++g_gamesWon;
      g_levelWon = false;
    }
    SetStatus(kStatusGames, CounterText("Games", g_gamesPlayed));
    SetStatus(kStatusWins, CounterText("Wins", g_gamesWon));
    if (log_ != nullptr) log_->GameCounted(g_gamesPlayed, g_gamesWon, g_screenKind, state);
  } else if (screen_.IsGameInFront()) {
    g_inGame = true;
  }
}

void PlayCycle::ToggleAutoPlay() {
  if (!g_autoPlayActive && !screen_.LocateGameArea()) return;
  g_autoPlayActive = !g_autoPlayActive;
  const bool starting = g_autoPlayActive;

  if (starting) {
    if (!g_singleHintMode) {
      // Out of the way of the first click, and not on our own button.
      const Point cursor = desktop_.CursorPos();
      desktop_.SendMouseMove(Point{cursor.x, cursor.y - 25});
    }
    timers_.SetTimer(kStepTimer, kFirstStepDelayMs);
    ArmPlayTimeLimit();
    play_start_time_ = clock_.NowSeconds();
    timers_.SetTimer(kPlayTimeTimer, kPlayTimePeriodMs);
  } else {
    g_singleHintMode = false;
    timers_.KillTimer(kStepTimer);
    timers_.KillTimer(kPlayTimeLimitTimer);
    timers_.KillTimer(kPlayTimeTimer);
  }
  if (g_settings.PlayTime < kPlayTimeNeverStop) g_settings.AlwaysPlayAgain = true;
  if (starting) {
    if (!screen_.IsGameInFront()) BringGameToFront(screen_, desktop_);
    timers_.SetTimer(kFrontWatchdogTimer, kWatchdogPeriodMs);
  } else {
    timers_.KillTimer(kFrontWatchdogTimer);
  }
  view_.ShowAutoPlayState(g_autoPlayActive);
}

void PlayCycle::ArmPlayTimeLimit() {
  if (g_settings.PlayTime == kPlayTimeNeverStop) {
    timers_.KillTimer(kPlayTimeLimitTimer);
    return;
  }
  uint32_t period = 0;
  if (PlayTimeLimitMs(g_settings.PlayTime, &period)) {
    timers_.SetTimer(kPlayTimeLimitTimer, period);
  }
}

void PlayCycle::StepTick() {
  timers_.KillTimer(kStepTimer);
  if (step_idle_) AutoPlayStep();
  if (!screen_.HasGameWindow() && g_autoPlayActive) ToggleAutoPlay();

  // Hold-to-stop: the primary button held still for three seconds anywhere
  // but on the AutoPlay button. Measured at step ticks.
  const uint32_t now = desktop_.TickCount();
  if (!g_holdStartTickSet) {
    g_holdStartTick = now;
    g_holdStartTickSet = true;
  }
  if (IsMouseButtonDown(desktop_, false) && g_autoPlayActive) {
    const Point cursor = desktop_.CursorPos();
    if (PointDistance(g_holdAnchor.x, g_holdAnchor.y, cursor.x, cursor.y) > kHoldMoveTolerance) {
      g_holdAnchor = cursor;
      g_holdStartTick = now;
    }
    if (now - g_holdStartTick >= kHoldToStopMs) {
      if (!view_.IsAutoPlayButtonAt(desktop_.CursorPos())) ToggleAutoPlay();
    }
  } else {
    g_holdStartTick = now;
  }

  if (g_autoPlayActive) ArmNextStep();
}

void PlayCycle::ArmNextStep() {
  timers_.SetTimer(kStepTimer, static_cast<uint32_t>(g_settings.PlaySpeed) * kStepPeriodPerSpeedMs);
}

void PlayCycle::AutoPlayStep() {
  const std::string state = screen_.ReadScreen();
  CountGames(state);
  view_.SetDisplayState(state);
  if (!g_settings.AlwaysPlayAgain && state.size() > 7 && state[7] == 'X') {
    ToggleAutoPlay();
    return;
  }
  step_idle_ = false;
  const std::vector<int32_t> moves = engine_.NextMoves(state);
  // A worker that already finished counts as busy until its result is taken,
  // so a fast search is not left waiting for the next step.
  if (engine_.ResultPending()) {
    timers_.SetTimer(kStepFinishTimer, kSearchPollMs);
    return;
  }
  Execute(moves, state);
  step_idle_ = true;
  if (g_singleHintMode) {
    if (!moves.empty()) {
      ToggleAutoPlay();
    } else if (desktop_.TickCount() - g_singleHintStartTick >= kSingleHintPatienceMs) {
      ToggleAutoPlay();
    }
  }
}

void PlayCycle::FinishStep() {
  if (g_engineBusy.load(std::memory_order_acquire)) return;
  timers_.KillTimer(kStepFinishTimer);
  engine_.TakeResult();
  const std::string state = screen_.ReadScreen();
  if (TargetPointsSet()) {
    if (g_autoPlayActive) Execute({kClickTargetsMove}, state);
    if (g_singleHintMode) ToggleAutoPlay();
  }
  step_idle_ = true;
  if (g_autoPlayActive) ArmNextStep();
}

void PlayCycle::ShowHint() {
  if (!screen_.IsGameAreaKnown() || g_autoPlayActive || !step_idle_) return;
  const std::string state = screen_.ReadScreen();
  view_.SetDisplayState(state);
  CountGames(state);
  const std::vector<int32_t> moves = engine_.NextMoves(state);
  if (engine_.ResultPending()) {
    timers_.SetTimer(kShowHintFinishTimer, kSearchPollMs);
  } else {
    view_.SetDisplayMoves(moves);
  }
}

void PlayCycle::FinishShowHint() {
  if (g_engineBusy.load(std::memory_order_acquire)) return;
  timers_.KillTimer(kShowHintFinishTimer);
  engine_.TakeResult();
  const std::string state = screen_.ReadScreen();
  if (TargetPointsSet()) {
    view_.SetDisplayState(state);
    view_.SetDisplayMoves({kClickTargetsMove});
  }
}

void PlayCycle::PlayHint() {
  if (!screen_.IsGameAreaKnown() || g_autoPlayActive || !step_idle_) return;
  g_singleHintStartTick = desktop_.TickCount();
  g_singleHintMode = true;
  ToggleAutoPlay();
  if (!g_autoPlayActive) g_singleHintMode = false;
}

void PlayCycle::ShowPlayTime() {
  if (!show_play_time_) return;
  SetStatus(kStatusPlayTime, FormatElapsed(clock_.NowSeconds() - play_start_time_));
}

void PlayCycle::WatchdogTick() {
  timers_.KillTimer(kFrontWatchdogTimer);
  if (screen_.IsGameInFront() || IsMouseButtonDown(desktop_, false)) {
    timers_.SetTimer(kFrontWatchdogTimer, kWatchdogPeriodMs);
  } else if (!g_frontWaitArmed) {
    g_frontWaitArmed = true;
    timers_.SetTimer(kFrontWatchdogTimer, kWatchdogGraceMs);
  } else {
    BringGameToFront(screen_, desktop_);
    g_frontWaitArmed = false;
    timers_.SetTimer(kFrontWatchdogTimer, kWatchdogPeriodMs);
  }
}

void PlayCycle::CollapseExpand() {
  if (expanded_) {
    view_.ApplyCollapsedLayout(true, kCollapseOffset);
    view_.SetShowHintEnabled(false);
    expanded_ = false;
  } else {
    view_.ApplyCollapsedLayout(false, kCollapseOffset);
    view_.SetShowHintEnabled(!g_autoPlayActive);
    expanded_ = true;
  }
  view_.ShowExpandedState(expanded_);
}

void PlayCycle::SetStatus(int index, const std::string& text) {
  view_.SetStatusText(index, text);
  if (log_ != nullptr) log_->StatusText(index, text);
}

void PlayCycle::Execute(const std::vector<int32_t>& moves, const std::string& state) {
  // The points are cleared by the clicks: keep them for the record.
  const TargetPoints targets = g_targetPoints;
  MoveOutcome outcome;
  ExecuteMoves(screen_, desktop_, random_, moves, &outcome);
  if (log_ == nullptr) return;
  if (outcome.clicks_sent > 0) log_->MovesExecuted(moves, g_screenKind, state, targets);
  if (!outcome.not_sent.empty()) log_->MovesNotSent(moves, g_screenKind, state, outcome.not_sent);
  if (!outcome.cut.empty()) {
    log_->MovesCut(moves, g_screenKind, state, outcome.clicks_sent, outcome.cut_before_point,
                   outcome.cut);
  }
}

void PlayCycle::KeepOutOfGame(bool just_read) {
  const WindowId own = view_.OwnWindow();
  if (own == kNoWindow) return;
  std::vector<std::optional<Rect>> rects;
  if (just_read) rects = {screen_.RectAtLastCapture(own), screen_.RectAtLastCapture(screen_.hwnd)};
  // Both asked at once: on X that is one round trip.
  if (!just_read || !rects[0] || !rects[1]) rects = desktop_.GetWindowRects({own, screen_.hwnd});
  if (!rects[0] || !rects[1]) return;
  const Rect window = *rects[0];
  const Rect game_window = *rects[1];
  PlacementObservation seen;
  seen.game_window = screen_.hwnd;
  seen.game_window_rect = game_window;
  seen.game_area = GameAreaOnScreen(game_window, screen_.GetOrigin());
  seen.window = window;
  const std::optional<Placement> placement = placement_.Observe(seen, [&] {
    const Size screen = desktop_.ScreenSize();
    // The collapse offset is in the skin's pixels; the window is scaled with
    // the screen's resolution above 96 dots per inch.
    const int offset = kCollapseOffset * std::max(desktop_.LogicalDpi(), 96) / 96;
    const Size now{window.Width(), window.Height()};
    PlacementRoom room;
    room.screen = Rect{0, 0, screen.width, screen.height};
    room.expanded = expanded_ ? now : Size{now.width, now.height + offset};
    room.collapsed = expanded_ ? Size{now.width, now.height - offset} : now;
    return room;
  });
  if (!placement) return;
  if (placement->collapse && expanded_) CollapseExpand();
  view_.MoveWindowTo(placement->top_left);
  if (log_ != nullptr) log_->WindowPlaced(PlacementSideName(placement->side), placement->top_left);
}

bool PlayCycle::TargetPointsSet() const {
  return g_targetPoints[0].x > -1 && g_targetPoints[0].y > -1;
}

}  // namespace velmora
