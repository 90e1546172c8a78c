// A fake clock for the play cycle: window-style timers fired in order of their
// due time on the simulated desktop's tick clock, which the clicks' sleeps
// also advance. The engine's worker is waited for before each timer fires,
// so a search always ends between two polls and runs are repeatable.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "app/timer_host.h"
#include "platform/sim/sim_desktop.h"

namespace velmora::testing {

class FakeTimers final : public TimerHost, public WallClock {
 public:
  explicit FakeTimers(SimDesktop& desktop) : desktop_(desktop), last_tick_(desktop.TickCount()) {}

  void SetTimer(int id, uint32_t period_ms) override;
  void KillTimer(int id) override;
  int64_t NowSeconds() override { return static_cast<int64_t>(Now() / 1000); }

  // Fires the due timers through `fire` until `ms` have passed.
  void RunFor(uint64_t ms, const std::function<void(int)>& fire);

  bool IsArmed(int id) const { return timers_.count(id) != 0; }
  uint32_t PeriodOf(int id) const;
  // Every SetTimer call, as (id, period).
  const std::vector<std::pair<int, uint32_t>>& armings() const { return armings_; }
  void ClearArmings() { armings_.clear(); }
  // Milliseconds since the fake clock started, following the desktop's clock.
  uint64_t Now();

  // Called before each timer fires (the play cycle's tests wait for the
  // engine's worker here).
  std::function<void()> before_fire;

 private:
  struct Armed {
    uint32_t period;
    uint64_t due;
    uint64_t order;
  };

  SimDesktop& desktop_;
  uint32_t last_tick_;
  uint64_t now_ = 0;
  uint64_t next_order_ = 0;
  std::map<int, Armed> timers_;
  std::vector<std::pair<int, uint32_t>> armings_;
};

}  // namespace velmora::testing
