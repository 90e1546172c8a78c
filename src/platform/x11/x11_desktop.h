// The desktop of an X server: the window manager's client windows, the
// screen through MIT-SHM (or plain GetImage), and input through XTEST.
//
// Ownership: owns its server connection and its capture segment.
// Thread-safety: not thread-safe; every call is made on one thread (the
// answers kept between calls below included).
// What is kept: the screen size and the pointer button mapping, each until
// the server says it changed (ConfigureNotify on the root, MappingNotify),
// the window manager's check window, stacking list and active window (root
// properties, until PropertyNotify on the root), and the class, title and
// minimised state of the windows asked about (window_watch.h), so a read
// does not ask them again and again.
// Failure behaviour: no call ends the program. A request on a window that is
// gone, a refused request and a lost server all read as quiet failures
// (false, empty, kNoWindow); ConnectionLost() tells the last case apart and
// LastError() names the request that failed last.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/page_area_lookup.h"
#include "platform/x11/screen_grabber.h"
#include "platform/x11/window_query.h"
#include "platform/x11/window_watch.h"
#include "platform/x11/xcb_connection.h"

namespace velmora::x11 {

struct X11DesktopOptions {
  // False copies captures through the connection even where the server
  // offers shared memory (the path a remote server takes).
  bool shared_memory_capture = true;
  // True composes captures from the windows' own contents even where the
  // root can be read (XWayland, whose root reads black, always does).
  bool compose_from_windows = false;
  // The page-area helper program (velmora-page-area). With one, a browser
  // window that tells its page through its accessibility tree gets a page
  // child of the class kPageAreaClass; empty: no page child, ever.
  std::string page_area_helper = {};
  // How long one answer of the helper may take.
  int page_area_timeout_ms = 1500;
};

class X11Desktop final : public Desktop {
 public:
  // Connects to `display_name` (e.g. ":0"); nullptr and a reason in `error`
  // when no server answers there.
  static std::unique_ptr<X11Desktop> Connect(const std::string& display_name, std::string* error,
                                             const X11DesktopOptions& options = {});

  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> ChildWindows(WindowId parent) override;
  WindowId DesktopWindow() override;
  WindowId Parent(WindowId window) override;

  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  std::string Title(WindowId window) override;
  std::string ClassName(WindowId window) override;
  bool GetWindowRect(WindowId window, Rect* rect) override;
  std::vector<std::optional<Rect>> GetWindowRects(const std::vector<WindowId>& windows) override;
  std::vector<WindowFacts> DescribeWindows(const std::vector<WindowId>& windows) override;
  WindowId WindowFromPoint(Point screen) override;

  WindowId ForegroundWindow() override;
  bool SetForegroundWindow(WindowId window) override;
  bool ResizeWindow(WindowId window, int width, int height) override;

  bool CaptureScreen(const Rect& inclusive, Image* out) override;
  // Through shared memory, a block wholly on the screen is compared with the
  // last one's raw rows before anything is converted; elsewhere as
  // Desktop's.
  Recapture CaptureScreenAgain(const Rect& inclusive, const std::vector<Rect>& black,
                               bool out_is_last, Image* out) override;
  Size ScreenSize() override;
  int LogicalDpi() override;
  double DrawingScale(WindowId window) override;

  Point CursorPos() override;
  bool IsPhysicalButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override;
  bool InputAvailable() override;
  bool SendMouseMove(Point screen) override;
  bool SendMouseButton(MouseButton button, bool down) override;
  bool SendKey(KeyCode key, bool down) override;

  // The answers come from one round trip; each is given once, and only
  // while no other request went to the server since. The capture again of
  // the block captured last goes out with them, and is the next
  // CaptureScreenAgain's when that is of the same block.
  void AskAhead(const std::vector<WindowId>& windows) override;
  void ForgetAskedAhead() override;

  uint32_t TickCount() override;
  void Sleep(int milliseconds) override;

  // True once the X server has gone away; every call then fails quietly. The
  // connection only learns that the server is gone when it next talks to it,
  // so this reads what the server sent (a server that ended has closed the
  // connection) and, unless a reply or an event came since the last call,
  // asks the server for a reply.
  bool ConnectionLost() override;
  int ConnectionHandle() override;
  const XcbCapabilities& Capabilities() const { return connection_->capabilities(); }
  // Whether captures are composed from the windows' own contents.
  bool ComposesFromWindows() const { return compose_from_windows_; }
  // Whether captures currently go through shared memory.
  bool CapturesThroughSharedMemory() const { return grabber_.UsesSharedMemory(); }
  const std::string& LastError() const { return connection_->LastError(); }
  // How many times the page-area helper was asked for.
  int PageAreaHelperRuns() const { return page_areas_.helper_runs(); }
  // Requests sent to the server and round trips made (replies waited for),
  // counted since the connection opened; callers take differences.
  uint64_t RequestCount() const { return connection_->RequestCount(); }
  uint64_t RoundTripCount() const { return connection_->RoundTripCount(); }

 private:
  X11Desktop(std::unique_ptr<XcbConnection> connection, const X11DesktopOptions& options);

  // The X window for `window`, or XCB_WINDOW_NONE for ids X cannot have.
  static xcb_window_t ToX(WindowId window);
  // Chromium draws its page into its top-level window, so X has no window
  // for the page; it is told by the helper and stands as a child with an id
  // X cannot have: the window's id with kPageChildTag set.
  static WindowId PageChildOf(xcb_window_t window);
  // The window whose page child `window` is, or XCB_WINDOW_NONE.
  static xcb_window_t OwnerOfPageChild(WindowId window);
  // The page of `window` on the screen, where it is known.
  std::optional<Rect> PageAreaOf(xcb_window_t window);
  // Takes the events that arrived on the connection and drops what they say
  // changed.
  void TakeEvents();
  // Whether the window is minimised, kept while it is watched.
  bool Minimized(xcb_window_t window);
  // The kept `value` of a window, or `read()` kept for the next call.
  template <typename T, typename Read>
  T Kept(xcb_window_t window, std::optional<T> WindowWatch::Known::*value, Read read);
  // The root window's size as the server gives it now (a round trip).
  Size AskScreenSize();
  // Whether a window manager runs (it then owns stacking and activation).
  bool HasWindowManager();
  // The root's window-manager properties as kept (asked when not kept);
  // both false when the connection is lost.
  bool KeptWindowManagerLists();
  // _NET_ACTIVE_WINDOW of the root, kept as above.
  xcb_window_t ActiveWindowProperty();
  // The window manager's client windows, back to front.
  std::vector<xcb_window_t> ClientsBackToFront();
  // The deepest drawn child of `window` under the root point, or `window`.
  xcb_window_t DeepestChildAt(xcb_window_t window, Point screen);
  // Physical pointer button (1 = left, 3 = right) to the logical button the
  // server reports for it.
  int LogicalButton(int physical);
  bool FakeInput(uint8_t type, uint8_t detail, int16_t x, int16_t y, const char* call);
  uint8_t KeycodeFor(uint32_t key_symbol);

  // Copies the screen block `on_screen` (exclusive, on the screen) into `out`
  // from the top-level windows' own contents, back to front; what no window
  // covers stays as it is (black). `inclusive` is the whole requested block.
  bool ComposeFromWindows(const Rect& on_screen, const Rect& inclusive, Image* out);

  std::unique_ptr<XcbConnection> connection_;
  ScreenGrabber grabber_;
  bool compose_from_windows_;
  PageAreaCache page_areas_;
  // Kept until an event says they changed; empty/zero when not known.
  Size screen_size_{};
  std::vector<uint8_t> pointer_mapping_;
  // RoundTripCount() at the last ConnectionLost(), and whether an event was
  // taken since.
  uint64_t round_trips_at_loss_check_ = 0;
  bool heard_since_loss_check_ = false;
  // The root's properties that the window manager keeps up to date; each is
  // dropped by a PropertyNotify of it, so it is as new as the last reply.
  std::optional<xcb_window_t> wm_check_;
  std::optional<std::vector<xcb_window_t>> stacking_;
  std::optional<xcb_window_t> active_window_;
  WindowWatch watch_;
  // The replies of AskAhead not given yet, and RequestCount() when they came:
  // they hold only while nothing was sent since.
  struct AskedAhead {
    uint64_t requests = 0;
    std::optional<uint16_t> pointer_mask;
    std::vector<std::pair<xcb_window_t, WindowAttributes>> attributes;
    std::vector<std::pair<xcb_window_t, std::optional<Rect>>> rects;
    std::optional<ScreenGrabber::PendingRaw> capture;
  };
  // Drops what is left of the replies asked ahead.
  void DropAskedAhead();
  // The part of the replies still to be given, while they hold; else null.
  AskedAhead* Ahead();
  std::optional<AskedAhead> ahead_;
  // What the last CaptureScreenAgain from raw rows left: the picture's pixels
  // and the rectangles painted black in it.
  const uint8_t* again_bits_ = nullptr;
  std::vector<Rect> again_black_;
  // The block (inclusive) of the last CaptureScreenAgain from raw rows, and
  // whether that capture was of the block before while the answers asked
  // ahead held: then the next AskAhead sends its capture along.
  std::optional<Rect> again_block_;
  bool capture_ahead_pays_ = false;
};

}  // namespace velmora::x11
