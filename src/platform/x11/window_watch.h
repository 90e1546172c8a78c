// What the X11 desktop keeps of the windows it was asked about, and for how
// long: a window's class (WM_CLASS, set once by its program), its title and
// its minimised state are kept until the server says they changed
// (PropertyNotify) or the window is gone (DestroyNotify, or no longer in the
// window manager's list), so that a read does not ask them again and again.
//
// Ownership: values only; the watched windows belong to other programs.
// Thread-safety: not thread-safe; used on the desktop's thread only.
// Failure behaviour: a watch on a window that is already gone comes back as
// an X error, which forgets the window; nothing kept outlives its window.
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/x11/xcb_connection.h"

namespace velmora::x11 {

class WindowWatch {
 public:
  struct Known {
    // Set once a read after the watch succeeded: the window lived then, and
    // its end will be told.
    bool alive = false;
    std::optional<bool> minimized;
    std::optional<std::string> title;
    std::optional<std::string> class_name;
  };

  // The values kept of `window`, watching it first (one request, no reply)
  // when it is not watched yet. Values must be read after this call.
  Known& Watch(XcbConnection& x, xcb_window_t window);
  // The values kept, or null when the window is not watched.
  const Known* Find(xcb_window_t window) const;

  // Drops what `event` says changed or ended.
  void Take(XcbConnection& x, const xcb_generic_event_t& event);
  // Forgets the windows not in `listed` (the window manager's list).
  void KeepOnly(XcbConnection& x, const std::vector<xcb_window_t>& listed);

  size_t size() const { return known_.size(); }

 private:
  void Forget(XcbConnection& x, xcb_window_t window, bool unwatch);

  std::unordered_map<xcb_window_t, Known> known_;
};

}  // namespace velmora::x11
