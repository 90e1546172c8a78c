// When a minimised main window leaves the taskbar for the notification area.
// It minimises as usual first; timer kTrayHideTimer (app/play_cycle.h) then
// hides it a moment later, so the minimise is seen.
//
// Thread-safety: pure; safe from any thread.
#pragma once

#include <cstdint>

namespace velmora {

inline constexpr uint32_t kTrayHidePeriodMs = 100;

// True when the window has just been minimised (it was not before), the user
// asked for MinimizeToTray and the desktop has a notification area: start
// the tray-hide timer.
bool StartsHidingIntoTray(bool minimised_now, bool was_minimised, bool minimize_to_tray,
                          bool tray_available);

}  // namespace velmora
