// Timers for the play cycle that only remember what is armed; a test fires
// them by hand, so a real X server's answers decide each step, not a clock.
#pragma once

#include <cstdint>
#include <map>

#include "app/timer_host.h"

namespace velmora::testing {

class ManualTimers final : public TimerHost, public WallClock {
 public:
  void SetTimer(int id, uint32_t period_ms) override { armed[id] = period_ms; }
  void KillTimer(int id) override { armed.erase(id); }
  int64_t NowSeconds() override { return 0; }
  std::map<int, uint32_t> armed;
};

}  // namespace velmora::testing
