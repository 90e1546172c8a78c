// The notice for a user whose browser the assistant cannot see: under a
// Wayland session a browser that runs as a native Wayland client has no X
// window, so the window search never finds it.
//
// Thread-safety: user-interface thread only, like the desktop.
// Failure behaviour: an unreadable desktop counts as one without a browser.
#pragma once

#include "platform/desktop.h"

namespace velmora {

// The one-line notice, given once per run on standard error and by probe.
inline constexpr char kWaylandBrowserNotice[] =
    "The session runs Wayland and no browser window is visible to X: a browser that runs as a "
    "native Wayland client cannot be seen or clicked. Start it as an X client, for example "
    "\"chromium --ozone-platform=x11\".";

// Whether the session is a Wayland one, from the values of WAYLAND_DISPLAY and
// XDG_SESSION_TYPE (nullptr when unset).
bool IsWaylandSession(const char* wayland_display, const char* session_type);
// The same, from this process's environment.
bool IsWaylandSessionNow();

// Whether any visible, unminimised top-level window is of a browser class
// the game may be shown in.
bool BrowserVisibleToX(Desktop& desktop);

// Whether the notice is due: a Wayland session, and no browser window that X
// can show.
bool WaylandNoticeDue(bool wayland_session, Desktop& desktop);

}  // namespace velmora
