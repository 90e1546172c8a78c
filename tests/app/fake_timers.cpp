#include "app/fake_timers.h"

namespace velmora::testing {

uint64_t FakeTimers::Now() {
  const uint32_t tick = desktop_.TickCount();
  now_ += static_cast<uint32_t>(tick - last_tick_);
  last_tick_ = tick;
  return now_;
}

void FakeTimers::SetTimer(int id, uint32_t period_ms) {
  timers_[id] = Armed{period_ms, Now() + period_ms, next_order_++};
  armings_.emplace_back(id, period_ms);
}

void FakeTimers::KillTimer(int id) {
  timers_.erase(id);
}

uint32_t FakeTimers::PeriodOf(int id) const {
  auto it = timers_.find(id);
  return it == timers_.end() ? 0 : it->second.period;
}

void FakeTimers::RunFor(uint64_t ms, const std::function<void(int)>& fire) {
  const uint64_t end = Now() + ms;
  for (;;) {
    // The earliest due timer; among equals, the one armed first.
    int id = -1;
    const Armed* best = nullptr;
    for (const auto& [timer_id, armed] : timers_) {
      if (best == nullptr || armed.due < best->due ||
          (armed.due == best->due && armed.order < best->order)) {
        best = &armed;
        id = timer_id;
      }
    }
    if (best == nullptr || best->due > end) break;
    const uint64_t due = best->due;
    const uint64_t now = Now();
    if (due > now) desktop_.AdvanceClock(static_cast<uint32_t>(due - now));
    // A timer keeps firing at its period until it is killed or re-armed.
    Armed& next = timers_[id];
    next.due = Now() + next.period;
    next.order = next_order_++;
    if (before_fire) before_fire();
    fire(id);
  }
  const uint64_t now = Now();
  if (end > now) desktop_.AdvanceClock(static_cast<uint32_t>(end - now));
}

}  // namespace velmora::testing
