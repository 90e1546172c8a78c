// What the X tests need around the desktop under test: the display they run
// on, a lock that keeps X tests of parallel test processes apart, plain X
// windows to play decoys, and a poll loop.
//
// Ownership: each object owns what it created (lock file descriptor, X
// connection and windows) and releases it when destroyed.
// Failure behaviour: creation failures are returned as false or nullptr with
// a reason; nothing throws.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "imaging/color.h"
#include "imaging/image.h"
#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora::x11::testing {

// DISPLAY, or empty when the tests must be skipped.
std::string TestDisplay();

// Held for a whole test: the pointer, the keyboard focus and the stacking
// order are shared by every test process on one display.
class DisplayLock {
 public:
  explicit DisplayLock(const std::string& display);
  ~DisplayLock();
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_ = -1;
};

// The pixel value of `color` on the test servers' 24-bit screens, which are
// local, so their words are in this machine's byte order: 0x00RRGGBB.
uint32_t XPixelOf(ColorRef color);

// Waits until the server has handled every request sent on `c` so far;
// false when the connection has failed.
bool RoundTrip(xcb_connection_t* c);

// Whether `window` is in the desktop's front-to-back listing.
bool Listed(Desktop& desktop, WindowId window);
// Whether `front` comes before `back` in the front-to-back listing (both
// listed). Tests compare their own windows only: other programs on the
// display (a window kept above the others, say) may stand in front of both.
bool ListedInFrontOf(Desktop& desktop, WindowId front, WindowId back);

// Polls `done` every 50 ms until it holds or `timeout` has passed; returns
// whether it held. Bounds are generous: they only stop a hung test.
bool WaitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));

struct PlainWindowOptions {
  std::string title;
  std::string class_name;
  Rect frame_hint;  // requested position and size; the window manager may adjust the position
  uint32_t background = 0xFFFFFF;
  bool override_redirect = false;  // placed exactly, never managed
  // When given, the window shows this picture from its top-left corner (the
  // server repaints it by itself) instead of the background colour.
  Image picture{};
};

// A plain X window made on its own connection, mapped at creation.
class PlainWindow {
 public:
  static std::unique_ptr<PlainWindow> Create(const std::string& display,
                                             const PlainWindowOptions& options, std::string* error);
  ~PlainWindow();
  PlainWindow(const PlainWindow&) = delete;
  PlainWindow& operator=(const PlainWindow&) = delete;

  xcb_window_t id() const { return window_; }
  // A child window at (x, y) of the client area.
  xcb_window_t AddChild(xcb_window_t parent, const Rect& rect, uint32_t background);
  void Destroy();
  // Asks the window manager to minimise (iconify) the window.
  void Minimize();
  // Asks for the outer top-left corner at `to`: for the default gravity the
  // window manager puts its frame where the client asks for its position.
  void Move(Point to);
  // Asks for the window on top of its siblings.
  void Raise();

 private:
  PlainWindow() = default;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_window_t window_ = 0;
};

}  // namespace velmora::x11::testing
