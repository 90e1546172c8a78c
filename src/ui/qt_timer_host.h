// Window-style timers on the toolkit's timers: each id has one repeating
// QTimer; SetTimer (re)starts it with the given period, KillTimer stops it,
// and every expiry calls the handler with the id, as window timers do.
//
// Ownership: owns its QTimers (children of the context object).
// Thread-safety: user-interface thread only.
// Failure behaviour: killing a timer that is not armed does nothing.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "app/timer_host.h"

namespace velmora {

class QtTimerHost final : public TimerHost {
 public:
  QtTimerHost(QObject* context, std::function<void(int)> on_timer);
  ~QtTimerHost() override;

  void SetTimer(int id, uint32_t period_ms) override;
  void KillTimer(int id) override;
  void KillAll();

  bool IsArmed(int id) const;
  // The period of an armed timer, else 0.
  int PeriodMs(int id) const;

 private:
  QObject* context_;
  std::function<void(int)> onTimer_;
  std::map<int, QTimer*> timers_;
};

}  // namespace velmora
