#include "view/tray_hiding.h"

#include "app/play_cycle.h"

namespace velmora {

bool StartsHidingIntoTray(bool minimised_now, bool was_minimised, bool minimize_to_tray,
                          bool tray_available) {
  return minimised_now && !was_minimised && minimize_to_tray && tray_available;
}

void DispatchMainWindowTimer(int id, const std::function<void()>& hide_into_tray,
                             const std::function<void(int)>& play_cycle_timer) {
  // The tray-hide timer belongs to the window, not to the play cycle, which
  // knows nothing of the notification area.
  if (id == kTrayHideTimer) {
    hide_into_tray();
    return;
  }
  play_cycle_timer(id);
}

}  // namespace velmora
