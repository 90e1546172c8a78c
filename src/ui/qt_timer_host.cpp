#include "ui/qt_timer_host.h"

namespace velmora {

QtTimerHost::QtTimerHost(QObject* context, std::function<void(int)> on_timer)
    : context_(context), onTimer_(std::move(on_timer)) {}

QtTimerHost::~QtTimerHost() {
  KillAll();
}

void QtTimerHost::SetTimer(int id, uint32_t period_ms) {
  QTimer*& timer = timers_[id];
  if (timer == nullptr) {
    timer = new QTimer(context_);
    // The search polls run every 20 ms; a coarse timer could stretch them
    // to a good part of a step.
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, context_, [this, id] { onTimer_(id); });
  }
  timer->start(static_cast<int>(period_ms));
}

void QtTimerHost::KillTimer(int id) {
  auto it = timers_.find(id);
  if (it != timers_.end()) it->second->stop();
}

void QtTimerHost::KillAll() {
  for (auto& [id, timer] : timers_) timer->stop();
}

bool QtTimerHost::IsArmed(int id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second->isActive();
}

int QtTimerHost::PeriodMs(int id) const {
  return IsArmed(id) ? timers_.at(id)->interval() : 0;
}

}  // namespace velmora
