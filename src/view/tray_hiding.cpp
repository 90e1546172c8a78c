#include "view/tray_hiding.h"

namespace velmora {

bool StartsHidingIntoTray(bool minimised_now, bool was_minimised, bool minimize_to_tray,
                          bool tray_available) {
  return minimised_now && !was_minimised && minimize_to_tray && tray_available;
}

}  // namespace velmora
