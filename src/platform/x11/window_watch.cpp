#include "platform/x11/window_watch.h"

#include <algorithm>

namespace velmora::x11 {

WindowWatch::Known& WindowWatch::Watch(XcbConnection& x, xcb_window_t window) {
  auto [it, added] = known_.try_emplace(window);
  if (added) {
    // Our own selection on another program's window; it replaces only ours.
    const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    x.Sent(xcb_change_window_attributes(x.get(), window, XCB_CW_EVENT_MASK, &events));
  }
  return it->second;
}

const WindowWatch::Known* WindowWatch::Find(xcb_window_t window) const {
  const auto it = known_.find(window);
  return it == known_.end() ? nullptr : &it->second;
}

void WindowWatch::Take(XcbConnection& x, const xcb_generic_event_t& event) {
  switch (event.response_type & 0x7F) {
    case 0: {
      // An error of an unchecked request: the only ones sent are the
      // watches, so the window was gone before it could be watched.
      const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
      Forget(x, error.resource_id, /*unwatch=*/false);
      break;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto& destroy = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
      Forget(x, destroy.window, /*unwatch=*/false);
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto& property = reinterpret_cast<const xcb_property_notify_event_t&>(event);
      const auto it = known_.find(property.window);
      if (it == known_.end()) break;
      Known& known = it->second;
      const xcb_ewmh_connection_t& ewmh = x.ewmh();
      if (property.atom == ewmh._NET_WM_NAME || property.atom == XCB_ATOM_WM_NAME) {
        known.title.reset();
      } else if (property.atom == XCB_ATOM_WM_CLASS) {
        known.class_name.reset();
      } else if (property.atom == ewmh._NET_WM_STATE || property.atom == x.wm_state_atom()) {
        known.minimized.reset();
      }
      break;
    }
    default:
      break;
  }
}

void WindowWatch::KeepOnly(XcbConnection& x, const std::vector<xcb_window_t>& listed) {
  std::vector<xcb_window_t> gone;
  for (const auto& [window, known] : known_) {
    if (std::find(listed.begin(), listed.end(), window) == listed.end()) gone.push_back(window);
  }
  for (const xcb_window_t window : gone) Forget(x, window, /*unwatch=*/true);
}

void WindowWatch::Forget(XcbConnection& x, xcb_window_t window, bool unwatch) {
  if (known_.erase(window) == 0 || !unwatch) return;
  // A window that left the list may still live (withdrawn); its events are
  // of no more use. Should it be gone, the error is taken as above.
  const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
  x.Sent(xcb_change_window_attributes(x.get(), window, XCB_CW_EVENT_MASK, &none));
}

}  // namespace velmora::x11
