// When a minimised main window leaves the taskbar for the notification area.
// It minimises as usual first; timer kTrayHideTimer (app/play_cycle.h) then
// hides it a moment later, so the minimise is seen.
//
// Thread-safety: pure; safe from any thread.
#pragma once

#include <cstdint>
#include <functional>

namespace velmora {

inline constexpr uint32_t kTrayHidePeriodMs = 100;

// True when the window has just been minimised (it was not before), the user
// asked for MinimizeToTray and the desktop has a notification area: start
// the tray-hide timer.
bool StartsHidingIntoTray(bool minimised_now, bool was_minimised, bool minimize_to_tray,
                          bool tray_available);

// Where a timer of the main window goes when it fires: kTrayHideTimer to
// `hide_into_tray`, every other id to `play_cycle_timer` (the play cycle's
// OnTimer).
void DispatchMainWindowTimer(int id, const std::function<void()>& hide_into_tray,
                             const std::function<void(int)>& play_cycle_timer);

}  // namespace velmora
