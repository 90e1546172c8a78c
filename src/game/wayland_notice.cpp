#include "game/wayland_notice.h"

#include <cstdlib>
#include <string_view>

#include "game/window_search.h"

namespace velmora {

bool IsWaylandSession(const char* wayland_display, const char* session_type) {
  if (wayland_display != nullptr && *wayland_display != '\0') return true;
  return session_type != nullptr && std::string_view(session_type) == "wayland";
}

bool IsWaylandSessionNow() {
  return IsWaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"));
}

bool BrowserVisibleToX(Desktop& desktop) {
  for (WindowId window : desktop.TopLevelWindows()) {
    if (desktop.IsVisible(window) && !desktop.IsMinimized(window) &&
        IsBrowserWindow(desktop, window)) {
      return true;
    }
  }
  return false;
}

bool WaylandNoticeDue(bool wayland_session, Desktop& desktop) {
  // The desktop is only asked in a Wayland session: elsewhere the notice is
  // never due, and the window list costs a round of requests.
  return wayland_session && !BrowserVisibleToX(desktop);
}

}  // namespace velmora
