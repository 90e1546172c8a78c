// velmora-page-area: tells where a Chromium-family browser window draws its
// page, as its accessibility tree (AT-SPI) says.
//
//   velmora-page-area PID LEFT TOP WIDTH HEIGHT
//
// PID is the browser's process (the window's _NET_WM_PID); the rectangle is
// the window's client area on the screen. Prints "LEFT TOP WIDTH HEIGHT" of
// the page on the screen and exits 0; prints nothing and exits 1 when the
// page cannot be told (no accessibility bus, accessibility off in the browser,
// no such window), 2 on bad arguments, and 3 when the browser's tree does not
// have the window's size yet (it follows a resize a moment later: ask again).
//
// It is a program of its own because libatspi ends the process when its bus
// goes away and may wait on a browser that does not answer: the assistant asks
// it with a time limit and survives whatever happens here.
#include <atspi/atspi.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Enough to pass the browser's own views on the way to the page, which lies
// a few levels below the frame; the page's own tree is never entered.
constexpr int kMaxNodesVisited = 4000;
// Milliseconds one D-Bus call to the browser may take.
constexpr int kCallTimeoutMs = 500;

struct Box {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

bool ParseInt(const char* text, int* value) {
  char* end = nullptr;
  errno = 0;
  const long parsed = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || parsed < INT_MIN || parsed > INT_MAX) {
    return false;
  }
  *value = static_cast<int>(parsed);
  return true;
}

bool Extents(AtspiAccessible* accessible, Box* box) {
  AtspiComponent* component = atspi_accessible_get_component_iface(accessible);
  if (component == nullptr) return false;
  GError* error = nullptr;
  AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, &error);
  g_object_unref(component);
  if (error != nullptr) g_error_free(error);
  if (rect == nullptr) return false;
  *box = Box{rect->x, rect->y, rect->width, rect->height};
  g_free(rect);
  return box->width > 0 && box->height > 0;
}

bool IsShowing(AtspiAccessible* accessible) {
  AtspiStateSet* states = atspi_accessible_get_state_set(accessible);
  if (states == nullptr) return false;
  const bool showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
  g_object_unref(states);
  return showing;
}

AtspiRole Role(AtspiAccessible* accessible) {
  GError* error = nullptr;
  const AtspiRole role = atspi_accessible_get_role(accessible, &error);
  if (error != nullptr) {
    g_error_free(error);
    return ATSPI_ROLE_INVALID;
  }
  return role;
}

long Distance(const Box& a, const Box& b) {
  return labs(long{a.x} - b.x) + labs(long{a.y} - b.y) + labs(long{a.width} - b.width) +
         labs(long{a.height} - b.height);
}

// The shown web document below `node` (the page of the window's current tab;
// the other tabs' documents are not showing), depth first.
bool FindPage(AtspiAccessible* node, int* budget, Box* page) {
  if (--*budget < 0) return false;
  GError* error = nullptr;
  const int count = atspi_accessible_get_child_count(node, &error);
  if (error != nullptr) {
    g_error_free(error);
    return false;
  }
  for (int i = 0; i < count && *budget >= 0; ++i) {
    AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, &error);
    if (error != nullptr) {
      g_clear_error(&error);
      continue;
    }
    if (child == nullptr) continue;
    bool found = false;
    if (Role(child) == ATSPI_ROLE_DOCUMENT_WEB) {
      found = IsShowing(child) && Extents(child, page);
    } else {
      found = FindPage(child, budget, page);
    }
    g_object_unref(child);
    if (found) return true;
  }
  return false;
}

enum Outcome { kFound = 0, kNotKnown = 1, kBadArguments = 2, kNotSettled = 3 };

// The page of the browser window of process `pid` whose frame lies closest
// to `window`.
Outcome FindPageOfWindow(int pid, const Box& window, Box* page) {
  AtspiAccessible* desktop = atspi_get_desktop(0);
  if (desktop == nullptr) return kNotKnown;
  GError* error = nullptr;
  const int apps = atspi_accessible_get_child_count(desktop, &error);
  if (error != nullptr) g_clear_error(&error);
  AtspiAccessible* best_frame = nullptr;
  Box best_box;
  long best_distance = LONG_MAX;
  for (int a = 0; a < apps; ++a) {
    AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, a, &error);
    if (error != nullptr) g_clear_error(&error);
    if (app == nullptr) continue;
    const guint app_pid = atspi_accessible_get_process_id(app, &error);
    if (error != nullptr) g_clear_error(&error);
    if (static_cast<int>(app_pid) == pid) {
      const int frames = atspi_accessible_get_child_count(app, &error);
      if (error != nullptr) g_clear_error(&error);
      for (int f = 0; f < frames; ++f) {
        AtspiAccessible* frame = atspi_accessible_get_child_at_index(app, f, &error);
        if (error != nullptr) g_clear_error(&error);
        if (frame == nullptr) continue;
        Box box;
        const long distance = Extents(frame, &box) ? Distance(box, window) : LONG_MAX;
        if (distance < best_distance) {
          if (best_frame != nullptr) g_object_unref(best_frame);
          best_frame = frame;
          best_box = box;
          best_distance = distance;
        } else {
          g_object_unref(frame);
        }
      }
    }
    g_object_unref(app);
  }
  g_object_unref(desktop);
  if (best_frame == nullptr) return kNotKnown;
  // The tree is updated after the window: a page measured now would be the
  // page of the old size.
  const bool settled = best_box.width == window.width && best_box.height == window.height;
  int budget = kMaxNodesVisited;
  const bool found = settled && FindPage(best_frame, &budget, page);
  g_object_unref(best_frame);
  if (!settled) return kNotSettled;
  return found ? kFound : kNotKnown;
}

}  // namespace

int main(int argc, char** argv) {
  int pid = 0;
  Box window;
  if (argc != 6 || !ParseInt(argv[1], &pid) || pid <= 0 || !ParseInt(argv[2], &window.x) ||
      !ParseInt(argv[3], &window.y) || !ParseInt(argv[4], &window.width) ||
      !ParseInt(argv[5], &window.height)) {
    std::fprintf(stderr, "usage: velmora-page-area PID LEFT TOP WIDTH HEIGHT\n");
    return kBadArguments;
  }
  // Without a session bus libdbus would start one for the display
  // (autolaunch), which would outlive this look; the accessibility bus is
  // then only found through the display's AT_SPI_BUS property.
  const char* session_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (session_bus == nullptr || *session_bus == '\0') {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-no-session-bus", 1);
  }
  if (atspi_init() < 0) return kNotKnown;
  atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
  Box page;
  const Outcome outcome = FindPageOfWindow(pid, window, &page);
  if (outcome != kFound) return outcome;
  std::printf("%d %d %d %d\n", page.x, page.y, page.width, page.height);
  return std::fflush(stdout) == 0 ? kFound : kNotKnown;
}
