// The play cycle: everything the assistant does happens in its timer and
// button handlers, on the user-interface thread. Every 500 ms it watches the
// game; in automatic play a slower step reads the screen, asks the engine and
// has the moves clicked; a search on the engine's worker is polled every
// 20 ms.
//
// Toolkit-free: it reaches the window through PlayView, time through
// TimerHost, Desktop::TickCount and WallClock, so tests drive it with a fake
// clock. Not thread-safe; all calls on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/play_view.h"
#include "app/timer_host.h"
#include "app/window_placement.h"
#include "platform/desktop.h"
#include "util/random_source.h"

namespace velmora {

class ActivityLog;
class Engine;
class GameScreen;

enum PlayTimerId : int {
  kTrayHideTimer = 103,
  kMonitorTimer = 104,
  kStepTimer = 105,
  kPlayTimeLimitTimer = 106,
  kPlayTimeTimer = 107,
  kShowPlayTimeTimer = 108,
  kFrontWatchdogTimer = 109,
  kShowHintFinishTimer = 110,
  kStepFinishTimer = 112,
};

// Status 0 while the game's browser draws at a scale no zoom level undoes.
inline constexpr const char* kBrowserScaleStatus = "Start browser at scale 1";

inline constexpr uint32_t kMonitorPeriodMs = 500;
inline constexpr uint32_t kFirstStepDelayMs = 500;
inline constexpr uint32_t kStepPeriodPerSpeedMs = 301;
inline constexpr uint32_t kSearchPollMs = 20;
inline constexpr uint32_t kPlayTimePeriodMs = 1000;
inline constexpr uint32_t kShowPlayTimeDelayMs = 60000;
inline constexpr uint32_t kWatchdogPeriodMs = 500;
inline constexpr uint32_t kWatchdogGraceMs = 3000;
inline constexpr uint32_t kHoldToStopMs = 3000;
inline constexpr float kHoldMoveTolerance = 15.0f;
inline constexpr uint32_t kSingleHintPatienceMs = 3000;
inline constexpr int kCollapseOffset = 232;

// Play-time limits by the PlayTime setting: 1, 2, 4, 8, 16 and 24 hours.
// Returns false for "never stop" (6) and for values outside 0..6.
bool PlayTimeLimitMs(int play_time, uint32_t* period_ms);

class PlayCycle {
 public:
  PlayCycle(Desktop& desktop, GameScreen& screen, Engine& engine, TimerHost& timers, PlayView& view,
            WallClock& clock, RandomSource& random);
  PlayCycle(const PlayCycle&) = delete;
  PlayCycle& operator=(const PlayCycle&) = delete;

  // The window's initialisation: counters shown, timers 104 and 108 armed.
  void Start();

  void OnTimer(int id);

  // The four buttons.
  void ToggleAutoPlay();
  void ShowHint();
  void PlayHint();
  void CollapseExpand();

  // Records status texts, counted games and executed moves; null turns the
  // record off. The log must outlive the cycle.
  void SetActivityLog(ActivityLog* log) { log_ = log; }

  bool step_idle() const { return step_idle_; }
  bool expanded() const { return expanded_; }
  bool show_play_time() const { return show_play_time_; }
  const PlacementTracker& placement() const { return placement_; }

 private:
  void MonitorTick();
  void CountGames(const std::string& state);
  void ArmPlayTimeLimit();
  void StepTick();
  void AutoPlayStep();
  void FinishStep();
  void FinishShowHint();
  void ShowPlayTime();
  void WatchdogTick();
  void ArmNextStep();
  bool TargetPointsSet() const;
  void SetStatus(int index, const std::string& text);
  void Execute(const std::vector<int32_t>& moves, const std::string& state);
  // Moves the assistant's window off the game. `just_read`: a read ran just
  // before, and the rectangles it asked serve here instead of asking again.
  void KeepOutOfGame(bool just_read);
  // Says on standard error, once per run, that a Wayland session's browser
  // may be one X cannot see.
  void NoticeWaylandBrowserOnce();

  Desktop& desktop_;
  GameScreen& screen_;
  Engine& engine_;
  TimerHost& timers_;
  PlayView& view_;
  WallClock& clock_;
  RandomSource& random_;
  ActivityLog* log_ = nullptr;

  bool show_play_time_ = false;
  bool step_idle_ = true;
  bool expanded_ = true;
  int64_t play_start_time_ = 0;
  bool wayland_notice_given_ = false;
  PlacementTracker placement_;
};

}  // namespace velmora
