// The play cycle's timers as window timers of one window: each fires as
// WM_TIMER with its id in the window's own message handler, so a handler
// never runs at the same time as another handler of the window.
//
// Ownership: borrows the window, which must outlive the host's timers
// (KillAll before the window goes).
// Thread-safety: user-interface thread only.
// Failure behaviour: a timer the system refuses stays unarmed; nothing fires.
#pragma once

#include <windows.h>

#include <set>

#include "app/timer_host.h"

namespace velmora::win32 {

class Win32TimerHost : public TimerHost {
 public:
  explicit Win32TimerHost(HWND window = nullptr) : window_(window) {}

  void SetWindow(HWND window) { window_ = window; }
  void SetTimer(int id, uint32_t period_ms) override;
  void KillTimer(int id) override;
  // Disarms every armed timer (at the window's end).
  void KillAll();

  bool IsArmed(int id) const { return armed_.count(id) != 0; }

 private:
  HWND window_;
  std::set<int> armed_;
};

}  // namespace velmora::win32
