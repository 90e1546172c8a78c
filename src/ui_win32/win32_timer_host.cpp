#include "ui_win32/win32_timer_host.h"

namespace velmora::win32 {

void Win32TimerHost::SetTimer(int id, uint32_t period_ms) {
  if (window_ == nullptr) return;
  // SetTimer with the id of an armed timer replaces it and restarts its
  // period, which is what re-arming means here.
  if (::SetTimer(window_, static_cast<UINT_PTR>(id), period_ms, nullptr) != 0) {
    armed_.insert(id);
  } else {
    armed_.erase(id);
  }
}

void Win32TimerHost::KillTimer(int id) {
  if (armed_.erase(id) == 0 || window_ == nullptr) return;
  ::KillTimer(window_, static_cast<UINT_PTR>(id));
}

void Win32TimerHost::KillAll() {
  if (window_ != nullptr) {
    for (int id : armed_) ::KillTimer(window_, static_cast<UINT_PTR>(id));
  }
  armed_.clear();
}

}  // namespace velmora::win32
