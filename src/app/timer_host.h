// Window-style timers for the play cycle: small integer ids, a period in
// milliseconds, re-armed by calling SetTimer again with the same id. The Qt
// window binds them to real timers; tests use a fake clock that fires them in
// order.
#pragma once

#include <cstdint>

namespace velmora {

class TimerHost {
 public:
  virtual ~TimerHost() = default;
  // Arms (or re-arms, restarting its period) the timer `id`.
  virtual void SetTimer(int id, uint32_t period_ms) = 0;
  // Disarms the timer; a timer that is not armed is left alone.
  virtual void KillTimer(int id) = 0;
};

// Wall-clock seconds, for the elapsed play time shown to the user.
class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t NowSeconds() = 0;
};

// Wall-clock seconds from the system clock.
class SystemWallClock final : public WallClock {
 public:
  int64_t NowSeconds() override;
};

}  // namespace velmora
