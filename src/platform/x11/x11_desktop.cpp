#include "platform/x11/x11_desktop.h"

#include <unistd.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

#include "platform/x11/drawing_scale.h"
#include "platform/x11/row_update.h"
#include "platform/x11/virtual_keys.h"
#include "platform/x11/window_query.h"
#include "platform/x11/xft_dpi.h"
#include "platform/x11/xwayland.h"

namespace velmora::x11 {
namespace {

// The answer asked ahead for `window`, taken out so that it is given once.
template <typename T>
std::optional<T> TakeAnswer(std::vector<std::pair<xcb_window_t, T>>& answers, xcb_window_t window) {
  for (auto it = answers.begin(); it != answers.end(); ++it) {
    if (it->first != window) continue;
    T answer = std::move(it->second);
    answers.erase(it);
    return answer;
  }
  return std::nullopt;
}

constexpr int kDefaultDpi = 96;
// Above the 29 bits of an X resource id.
constexpr WindowId kPageChildTag = WindowId{1} << 40;
// Source indication "pager": the request comes from a tool acting for the
// user, which window managers honour without focus-stealing prevention.
constexpr uint32_t kSourcePager = 2;

// Whether the window's program runs on this machine (a program that does not
// say where it runs is taken to run here).
bool ClientIsLocal(XcbConnection& x, xcb_window_t window) {
  const std::string machine = ReadClientMachine(x, window);
  if (machine.empty()) return true;
  char host[256] = {};
  if (gethostname(host, sizeof(host) - 1) != 0) return false;
  return machine == host;
}

bool Holds(const Rect& rect, Point p) {
  return p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom;
}

int16_t ClampToInt16(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Connect(const std::string& display_name, std::string* error,
                                                const X11DesktopOptions& options) {
  std::unique_ptr<XcbConnection> connection = XcbConnection::Open(display_name, error);
  if (!connection) return nullptr;
  return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection), options));
}

X11Desktop::X11Desktop(std::unique_ptr<XcbConnection> connection, const X11DesktopOptions& options)
    : connection_(std::move(connection)),
      grabber_(connection_.get(), options.shared_memory_capture),
      compose_from_windows_(options.compose_from_windows || RunsOnXWayland(*connection_)),
      page_areas_(options.page_area_helper, options.page_area_timeout_ms) {
  // The root's size changes (RandR) are told by ConfigureNotify, its
  // properties' by PropertyNotify; the pointer mapping's by MappingNotify,
  // which every client gets unasked.
  XcbConnection& x = *connection_;
  const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  x.Sent(xcb_change_window_attributes(x.get(), x.root(), XCB_CW_EVENT_MASK, &events));
}

void X11Desktop::TakeEvents() {
  XcbConnection& x = *connection_;
  // Only what has arrived: the replies of this read's earlier round trips
  // came after the events the server sent before them, so what is kept is
  // at least as new as the last answer.
  while (xcb_generic_event_t* event = xcb_poll_for_event(x.get())) {
    heard_since_loss_check_ = true;
    watch_.Take(x, *event);
    switch (event->response_type & 0x7F) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
        if (configure->window == x.root()) screen_size_ = Size{};
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
        if (property->window != x.root()) break;
        if (property->atom == x.ewmh()._NET_SUPPORTING_WM_CHECK) wm_check_.reset();
        if (property->atom == x.ewmh()._NET_CLIENT_LIST_STACKING) stacking_.reset();
        if (property->atom == x.ewmh()._NET_ACTIVE_WINDOW) active_window_.reset();
        break;
      }
      case XCB_MAPPING_NOTIFY: {
        const auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
        if (mapping->request == XCB_MAPPING_POINTER) pointer_mapping_.clear();
        break;
      }
      default:
        // Errors of requests sent unchecked (none is needed) and events
        // nobody asked for.
        break;
    }
    std::free(event);
  }
}

xcb_window_t X11Desktop::ToX(WindowId window) {
  // X resource ids have 29 bits; anything larger cannot name a window.
  return window <= 0x1FFFFFFFu ? static_cast<xcb_window_t>(window) : xcb_window_t{XCB_WINDOW_NONE};
}

WindowId X11Desktop::PageChildOf(xcb_window_t window) {
  return kPageChildTag | window;
}

xcb_window_t X11Desktop::OwnerOfPageChild(WindowId window) {
  if ((window & kPageChildTag) == 0) return XCB_WINDOW_NONE;
  return ToX(window & ~kPageChildTag);
}

std::optional<Rect> X11Desktop::PageAreaOf(xcb_window_t window) {
  XcbConnection& x = *connection_;
  if (window == XCB_WINDOW_NONE || !ReadAttributes(x, window).exists) {
    page_areas_.Forget(window);
    return std::nullopt;
  }
  // The helper asks the browser's process, which must be one of this machine.
  const uint32_t pid = ReadCardinal(x, window, x.ewmh()._NET_WM_PID, "GetProperty(_NET_WM_PID)");
  if (pid == 0 || pid > INT32_MAX || !ClientIsLocal(x, window)) return std::nullopt;
  auto geometry = x.Reply(xcb_get_geometry(x.get(), window), xcb_get_geometry_reply, "GetGeometry");
  if (!geometry) return std::nullopt;
  auto origin = x.Reply(xcb_translate_coordinates(x.get(), window, x.root(), 0, 0),
                        xcb_translate_coordinates_reply, "TranslateCoordinates");
  if (!origin) return std::nullopt;
  const Rect client{origin->dst_x, origin->dst_y, origin->dst_x + geometry->width,
                    origin->dst_y + geometry->height};
  return page_areas_.PageArea(window, static_cast<pid_t>(pid), client);
}

bool X11Desktop::KeptWindowManagerLists() {
  XcbConnection& x = *connection_;
  TakeEvents();
  if (x.Lost()) {
    wm_check_.reset();
    stacking_.reset();
    active_window_.reset();
    return false;
  }
  if (wm_check_ && stacking_) return true;
  // Both asked at once: one round trip where a window manager runs.
  const uint64_t failures = x.FailureCount();
  const xcb_get_property_cookie_t wm_check =
      AskWindowList(x, x.root(), x.ewmh()._NET_SUPPORTING_WM_CHECK);
  const xcb_get_property_cookie_t stacking =
      AskWindowList(x, x.root(), x.ewmh()._NET_CLIENT_LIST_STACKING);
  const std::vector<xcb_window_t> checked =
      CollectWindowList(x, wm_check, "GetProperty(_NET_SUPPORTING_WM_CHECK)");
  std::vector<xcb_window_t> clients =
      CollectWindowList(x, stacking, "GetProperty(_NET_CLIENT_LIST_STACKING)");
  // A failed answer is not kept: the next call asks again.
  if (x.FailureCount() != failures) return false;
  wm_check_ = checked.empty() ? xcb_window_t{XCB_WINDOW_NONE} : checked.front();
  stacking_ = std::move(clients);
  return true;
}

std::vector<xcb_window_t> X11Desktop::ClientsBackToFront() {
  XcbConnection& x = *connection_;
  std::vector<xcb_window_t> clients;
  // As HasWindowManager.
  const bool kept = KeptWindowManagerLists();
  if (kept && *wm_check_ != XCB_WINDOW_NONE) {
    clients = *stacking_;
    // What is kept of a window that left the list goes with it.
    watch_.KeepOnly(x, clients);
  } else {
    // Without an EWMH window manager the root's children give the stacking
    // order. A reparenting manager of the older kind (twm) puts each client
    // into a frame of its own: the client below the frame, which carries
    // WM_STATE, is the window, as a window manager's client list would say.
    // With no window manager at all the children are the windows.
    std::vector<xcb_window_t> children = ReadChildren(x, x.root());
    std::reverse(children.begin(), children.end());
    clients = ClientsOfTopLevels(x, children);
  }
  return clients;
}

std::vector<WindowId> X11Desktop::TopLevelWindows() {
  std::vector<xcb_window_t> clients = ClientsBackToFront();
  return std::vector<WindowId>(clients.rbegin(), clients.rend());
}

std::vector<WindowId> X11Desktop::ChildWindows(WindowId parent) {
  std::vector<WindowId> result;
  const xcb_window_t x_parent = ToX(parent);
  if (x_parent == XCB_WINDOW_NONE) return result;
  // The page, where the helper can tell it, comes first: it is the child
  // that covers the rest.
  if (PageAreaOf(x_parent)) result.push_back(PageChildOf(x_parent));
  // Depth first, each window before its own children.
  std::vector<xcb_window_t> pending = ReadChildren(*connection_, x_parent);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const xcb_window_t window = pending.back();
    pending.pop_back();
    result.push_back(window);
    std::vector<xcb_window_t> children = ReadChildren(*connection_, window);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return result;
}

WindowId X11Desktop::DesktopWindow() {
  return connection_->root();
}

WindowId X11Desktop::Parent(WindowId window) {
  if (const xcb_window_t owner = OwnerOfPageChild(window); owner != XCB_WINDOW_NONE) {
    return IsWindow(window) ? owner : kNoWindow;
  }
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE || x_window == connection_->root()) return kNoWindow;
  // The window manager reparents its clients into frames; the frame is its
  // business, so a client's parent is the desktop as on any other system.
  const std::vector<xcb_window_t> clients = ClientsBackToFront();
  if (std::find(clients.begin(), clients.end(), x_window) != clients.end()) {
    return IsWindow(window) ? connection_->root() : kNoWindow;
  }
  return ReadParent(*connection_, x_window);
}

bool X11Desktop::IsWindow(WindowId window) {
  if (const xcb_window_t owner = OwnerOfPageChild(window); owner != XCB_WINDOW_NONE) {
    return PageAreaOf(owner).has_value();
  }
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE) return false;
  TakeEvents();
  // A watched window that was read alive is told of when it ends.
  const WindowWatch::Known* known = watch_.Find(x_window);
  if (known != nullptr && known->alive) return true;
  return ReadAttributes(*connection_, x_window).exists;
}

bool X11Desktop::IsVisible(WindowId window) {
  if (const xcb_window_t owner = OwnerOfPageChild(window); owner != XCB_WINDOW_NONE) {
    return IsWindow(window) && ReadAttributes(*connection_, owner).viewable;
  }
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE) return false;
  // Asked every time (or just before, with the read's other questions): a
  // window is shown only while it and every window above it up to the root
  // (the window manager's frame) are mapped.
  std::optional<WindowAttributes> ahead;
  if (AskedAhead* asked = Ahead()) ahead = TakeAnswer(asked->attributes, x_window);
  const WindowAttributes attributes = ahead ? *ahead : ReadAttributes(*connection_, x_window);
  // A minimised window is unmapped by the window manager, yet it still
  // counts as shown (only minimised); callers ask IsMinimized() for that.
  return attributes.viewable || (attributes.exists && Minimized(x_window));
}

bool X11Desktop::IsMinimized(WindowId window) {
  if (const xcb_window_t owner = OwnerOfPageChild(window); owner != XCB_WINDOW_NONE) {
    return IsWindow(window) && ReadMinimized(*connection_, owner);
  }
  const xcb_window_t x_window = ToX(window);
  return x_window != XCB_WINDOW_NONE && Minimized(x_window);
}

std::string X11Desktop::Title(WindowId window) {
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE) return std::string();
  return Kept(x_window, &WindowWatch::Known::title,
              [&] { return ReadTitle(*connection_, x_window); });
}

std::string X11Desktop::ClassName(WindowId window) {
  if (OwnerOfPageChild(window) != XCB_WINDOW_NONE) {
    return IsWindow(window) ? kPageAreaClass : std::string();
  }
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE) return std::string();
  return Kept(x_window, &WindowWatch::Known::class_name,
              [&] { return ReadClassName(*connection_, x_window); });
}

bool X11Desktop::Minimized(xcb_window_t window) {
  return Kept(window, &WindowWatch::Known::minimized,
              [&] { return ReadMinimized(*connection_, window); });
}

template <typename T, typename Read>
T X11Desktop::Kept(xcb_window_t window, std::optional<T> WindowWatch::Known::*value, Read read) {
  XcbConnection& x = *connection_;
  TakeEvents();
  // The root is never watched: its events are chosen once, in the constructor.
  if (window == x.root()) return read();
  WindowWatch::Known& known = watch_.Watch(x, window);
  if ((known.*value).has_value()) return *(known.*value);
  const uint64_t failures = x.FailureCount();
  T answer = read();
  // Kept only when every request succeeded: a window that is gone (or whose
  // watch failed) is asked again, and reads as gone.
  if (x.FailureCount() == failures) {
    known.*value = answer;
    known.alive = true;
  }
  return answer;
}

bool X11Desktop::GetWindowRect(WindowId window, Rect* rect) {
  if (const xcb_window_t owner = OwnerOfPageChild(window); owner != XCB_WINDOW_NONE) {
    const std::optional<Rect> page = PageAreaOf(owner);
    *rect = page.value_or(Rect{});
    return page.has_value();
  }
  const xcb_window_t x_window = ToX(window);
  if (AskedAhead* asked = Ahead(); asked != nullptr && x_window != XCB_WINDOW_NONE) {
    if (const auto ahead = TakeAnswer(asked->rects, x_window)) {
      *rect = ahead->value_or(Rect{});
      return ahead->has_value();
    }
  }
  Rect found;
  if (x_window == XCB_WINDOW_NONE || !ReadOuterRect(*connection_, x_window, &found)) {
    *rect = Rect{};
    return false;
  }
  *rect = found;
  return true;
}

std::vector<std::optional<Rect>> X11Desktop::GetWindowRects(const std::vector<WindowId>& windows) {
  XcbConnection& x = *connection_;
  std::vector<std::optional<Rect>> rects(windows.size());
  // All asked, then all collected: one round trip for any number of windows.
  std::vector<std::optional<OuterRectRequests>> asked(windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    const xcb_window_t x_window = ToX(windows[i]);
    if (x_window != XCB_WINDOW_NONE) asked[i] = AskOuterRect(x, x_window);
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    Rect found;
    if (asked[i]) {
      if (CollectOuterRect(x, ToX(windows[i]), *asked[i], &found)) rects[i] = found;
    } else if (GetWindowRect(windows[i], &found)) {
      // A page child, whose rectangle is the helper's.
      rects[i] = found;
    }
  }
  return rects;
}

std::vector<WindowFacts> X11Desktop::DescribeWindows(const std::vector<WindowId>& windows) {
  XcbConnection& x = *connection_;
  TakeEvents();
  std::vector<WindowFacts> described(windows.size());
  // Everything but the rectangles of every window first (what is kept of a
  // watched window is not asked again), then the rectangles of those that
  // have one to tell: two round trips, however many windows there are.
  std::vector<WindowFactsRequests> asked(windows.size());
  std::vector<WindowWatch::Known*> kept(windows.size(), nullptr);
  for (size_t i = 0; i < windows.size(); ++i) {
    const xcb_window_t x_window = ToX(windows[i]);
    if (x_window == XCB_WINDOW_NONE) continue;
    WindowFactsWanted wanted;
    if (x_window != x.root()) {
      kept[i] = &watch_.Watch(x, x_window);
      wanted.minimized = !kept[i]->minimized.has_value();
      wanted.title = !kept[i]->title.has_value();
      wanted.class_name = !kept[i]->class_name.has_value();
    }
    asked[i] = AskWindowFacts(x, x_window, wanted);
  }
  std::vector<bool> wants_rect(windows.size(), false);
  for (size_t i = 0; i < windows.size(); ++i) {
    if (ToX(windows[i]) == XCB_WINDOW_NONE) continue;
    const uint64_t failures = x.FailureCount();
    const WindowFactsAnswers answers = CollectWindowFacts(x, asked[i]);
    WindowWatch::Known* known = kept[i];
    if (known != nullptr && answers.attributes.exists && x.FailureCount() == failures) {
      if (answers.minimized) known->minimized = answers.minimized;
      if (answers.title) known->title = answers.title;
      if (answers.class_name) known->class_name = answers.class_name;
      known->alive = true;
    }
    WindowFacts& facts = described[i];
    // A window that is gone reads as hidden, untitled and classless.
    const bool exists = answers.attributes.exists;
    facts.minimized =
        exists && answers.minimized.value_or(known ? known->minimized.value_or(false) : false);
    facts.title = exists ? answers.title.value_or(known ? known->title.value_or("") : "") : "";
    facts.class_name =
        exists ? answers.class_name.value_or(known ? known->class_name.value_or("") : "") : "";
    // As IsVisible: a minimised window still counts as shown.
    facts.visible = answers.attributes.viewable || facts.minimized;
    wants_rect[i] = facts.visible && !facts.minimized && !facts.title.empty();
  }
  std::vector<OuterRectRequests> rects(windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    if (wants_rect[i]) rects[i] = AskOuterRect(x, ToX(windows[i]));
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    if (!wants_rect[i]) continue;
    WindowFacts& facts = described[i];
    Rect found;
    facts.has_rect = CollectOuterRect(x, ToX(windows[i]), rects[i], &found);
    if (facts.has_rect) facts.rect = found;
  }
  // A browser's page child is no X window: its facts are the helper's, asked
  // as the single calls ask them.
  for (size_t i = 0; i < windows.size(); ++i) {
    if (OwnerOfPageChild(windows[i]) == XCB_WINDOW_NONE) continue;
    WindowFacts& facts = described[i];
    facts.visible = IsVisible(windows[i]);
    facts.minimized = IsMinimized(windows[i]);
    facts.title = Title(windows[i]);
    facts.class_name = ClassName(windows[i]);
    if (facts.visible && !facts.minimized && !facts.title.empty()) {
      facts.has_rect = GetWindowRect(windows[i], &facts.rect);
    }
  }
  return described;
}

xcb_window_t X11Desktop::DeepestChildAt(xcb_window_t window, Point screen) {
  for (xcb_window_t child : ReadChildren(*connection_, window)) {
    const WindowAttributes attributes = ReadAttributes(*connection_, child);
    Rect rect;
    if (attributes.viewable && !attributes.input_only &&
        ReadFrameRect(*connection_, child, &rect) && Holds(rect, screen)) {
      return DeepestChildAt(child, screen);
    }
  }
  return window;
}

WindowId X11Desktop::WindowFromPoint(Point screen) {
  const std::vector<xcb_window_t> clients = ClientsBackToFront();
  for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
    const WindowAttributes attributes = ReadAttributes(*connection_, *it);
    Rect rect;
    if (attributes.viewable && !attributes.input_only && !ReadMinimized(*connection_, *it) &&
        ReadOuterRect(*connection_, *it, &rect) && Holds(rect, screen)) {
      return DeepestChildAt(*it, screen);
    }
  }
  return kNoWindow;
}

bool X11Desktop::HasWindowManager() {
  return KeptWindowManagerLists() && *wm_check_ != XCB_WINDOW_NONE;
}

xcb_window_t X11Desktop::ActiveWindowProperty() {
  XcbConnection& x = *connection_;
  TakeEvents();
  if (active_window_) return *active_window_;
  const uint64_t failures = x.FailureCount();
  const xcb_window_t active = ReadWindowProperty(x, x.root(), x.ewmh()._NET_ACTIVE_WINDOW,
                                                 "GetProperty(_NET_ACTIVE_WINDOW)");
  if (x.FailureCount() == failures) active_window_ = active;
  return active;
}

WindowId X11Desktop::ForegroundWindow() {
  XcbConnection& x = *connection_;
  if (HasWindowManager()) return ActiveWindowProperty();
  // Without a window manager the foreground is the top-level window that
  // holds the keyboard focus.
  auto focus = x.Reply(xcb_get_input_focus(x.get()), xcb_get_input_focus_reply, "GetInputFocus");
  if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
      focus->focus == x.root()) {
    return kNoWindow;
  }
  const xcb_window_t top_level = TopLevelAncestor(x, focus->focus);
  if (top_level == XCB_WINDOW_NONE) return kNoWindow;
  return ClientOfTopLevel(x, top_level);
}

bool X11Desktop::SetForegroundWindow(WindowId window) {
  XcbConnection& x = *connection_;
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE || x_window == x.root()) return false;
  if (!ReadAttributes(x, x_window).exists) return false;
  if (!HasWindowManager()) {
    // No window manager takes activation requests: raise the window (its
    // frame, where an older window manager drew one) and focus it directly.
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    return x.Check(xcb_configure_window_checked(x.get(), FrameOfManagedClient(x, x_window),
                                                XCB_CONFIG_WINDOW_STACK_MODE, &above),
                   "ConfigureWindow(raise)") &&
           x.Check(xcb_set_input_focus_checked(x.get(), XCB_INPUT_FOCUS_POINTER_ROOT, x_window,
                                               XCB_CURRENT_TIME),
                   "SetInputFocus");
  }
  // The window manager owns activation; it is asked, and may decline.
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = x_window;
  request.type = x.ewmh()._NET_ACTIVE_WINDOW;
  request.data.data32[0] = kSourcePager;
  request.data.data32[1] = XCB_CURRENT_TIME;
  request.data.data32[2] = static_cast<uint32_t>(ForegroundWindow());
  return x.Check(xcb_send_event_checked(
                     x.get(), 0, x.root(),
                     XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                     reinterpret_cast<const char*>(&request)),
                 "SendEvent(_NET_ACTIVE_WINDOW)");
}

bool X11Desktop::ResizeWindow(WindowId window, int width, int height) {
  XcbConnection& x = *connection_;
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE || x_window == x.root()) return false;
  Rect outer;
  if (!ReadOuterRect(x, x_window, &outer)) return false;
  auto geometry =
      x.Reply(xcb_get_geometry(x.get(), x_window), xcb_get_geometry_reply, "GetGeometry");
  if (!geometry) return false;
  // The caller sizes the outer rectangle; X sizes the client inside the frame.
  const int64_t client_width = int64_t{width} - (outer.Width() - geometry->width);
  const int64_t client_height = int64_t{height} - (outer.Height() - geometry->height);
  if (client_width < 1 || client_height < 1 || client_width > UINT16_MAX ||
      client_height > UINT16_MAX) {
    return false;
  }
  // Only the size is given, so the window keeps its place and its stacking.
  const uint32_t size[] = {static_cast<uint32_t>(client_width),
                           static_cast<uint32_t>(client_height)};
  return x.Check(xcb_configure_window_checked(
                     x.get(), x_window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size),
                 "ConfigureWindow(size)");
}

bool X11Desktop::CaptureScreen(const Rect& inclusive, Image* out) {
  const int64_t width = int64_t{inclusive.right} - inclusive.left + 1;
  const int64_t height = int64_t{inclusive.bottom} - inclusive.top + 1;
  const Size screen = ScreenSize();
  if (width < 1 || height < 1 || width > kMaxCaptureSide || height > kMaxCaptureSide ||
      screen.width == 0 || connection_->Lost()) {
    *out = Image();
    return false;
  }
  const int left = std::max(inclusive.left, 0);
  const int top = std::max(inclusive.top, 0);
  const int right = static_cast<int>(std::min<int64_t>(int64_t{inclusive.right} + 1, screen.width));
  const int bottom =
      static_cast<int>(std::min<int64_t>(int64_t{inclusive.bottom} + 1, screen.height));
  const bool whole_on_screen = left == inclusive.left && top == inclusive.top &&
                               right - left == width && bottom - top == height;
  // A picture of the same size is filled in place: callers that capture the
  // same window again and again then need no new allocation.
  if (out->width() != width || out->height() != height) {
    *out = Image(static_cast<int>(width), static_cast<int>(height));
    if (out->empty()) return false;  // more pixels than an Image holds
  } else if (!whole_on_screen) {
    std::memset(out->bits(), 0, out->size_bytes());
  }
  if (left >= right || top >= bottom) return true;  // all of it off the screen: black
  if (compose_from_windows_) {
    // What no window covers is black, whatever the buffer held before.
    if (whole_on_screen) std::memset(out->bits(), 0, out->size_bytes());
    if (!ComposeFromWindows(Rect{left, top, right, bottom}, inclusive, out)) {
      *out = Image();
      return false;
    }
    return true;
  }
  if (!grabber_.Grab(left, top, right - left, bottom - top, out, left - inclusive.left,
                     top - inclusive.top)) {
    *out = Image();
    return false;
  }
  return true;
}

Desktop::Recapture X11Desktop::CaptureScreenAgain(const Rect& inclusive,
                                                  const std::vector<Rect>& black, bool out_is_last,
                                                  Image* out) {
  const int64_t width = int64_t{inclusive.right} - inclusive.left + 1;
  const int64_t height = int64_t{inclusive.bottom} - inclusive.top + 1;
  const Size screen = ScreenSize();
  const bool on_screen = inclusive.left >= 0 && inclusive.top >= 0 && width >= 1 && height >= 1 &&
                         int64_t{inclusive.left} + width <= screen.width &&
                         int64_t{inclusive.top} + height <= screen.height;
  const uint8_t* previous = nullptr;
  const uint8_t* current = nullptr;
  if (on_screen && !compose_from_windows_) {
    // The capture asked ahead is taken where it is of this very block. A
    // capture of the block captured last while the answers asked ahead still
    // hold is one that the next read's questions can bring along.
    AskedAhead* asked = Ahead();
    capture_ahead_pays_ = asked != nullptr && again_block_ == inclusive;
    if (asked != nullptr && asked->capture) {
      const ScreenGrabber::PendingRaw pending = *asked->capture;
      asked->capture.reset();
      if (pending.block == ScreenGrabber::Block{connection_->root(), inclusive.left, inclusive.top,
                                                static_cast<int>(width),
                                                static_cast<int>(height)}) {
        current = grabber_.CollectRaw(pending, &previous);
      } else {
        grabber_.DropRaw(pending);
      }
    }
    if (current == nullptr) {
      current = grabber_.GrabRaw(connection_->root(), inclusive.left, inclusive.top,
                                 static_cast<int>(width), static_cast<int>(height), &previous);
    }
  }
  if (current == nullptr) {
    // Off the screen's edge, composed, or without shared memory: converted
    // whole and compared as a picture.
    again_bits_ = nullptr;
    again_block_.reset();
    return Desktop::CaptureScreenAgain(inclusive, black, out_is_last, out);
  }
  bool resized = false;
  if (out->width() != width || out->height() != height) {
    *out = Image(static_cast<int>(width), static_cast<int>(height));
    resized = true;
  }
  if (out->empty()) {  // more pixels than an Image holds
    again_bits_ = nullptr;
    return Recapture::kFailed;
  }
  // The raw rows tell what changed only for the very picture made from them
  // with the same rectangles blacked.
  if (resized || !out_is_last || out->bits() != again_bits_ || black != again_black_) {
    previous = nullptr;
  }
  const bool changed = UpdateConvertedRows(current, previous, static_cast<int>(width),
                                           static_cast<int>(height), black, out);
  again_bits_ = out->bits();
  again_black_ = black;
  again_block_ = inclusive;
  return changed || resized ? Recapture::kChanged : Recapture::kUnchanged;
}

bool X11Desktop::ComposeFromWindows(const Rect& on_screen, const Rect& inclusive, Image* out) {
  XcbConnection& x = *connection_;
  // Back to front, as a compositor stacks them. Each window is asked for its
  // attributes and geometry together, then read where it meets the block.
  std::vector<xcb_window_t> windows = ReadChildren(x, x.root());
  std::reverse(windows.begin(), windows.end());
  std::vector<xcb_get_window_attributes_cookie_t> attribute_cookies;
  std::vector<xcb_get_geometry_cookie_t> geometry_cookies;
  for (const xcb_window_t window : windows) {
    attribute_cookies.push_back(x.Sent(xcb_get_window_attributes(x.get(), window)));
    geometry_cookies.push_back(x.Sent(xcb_get_geometry(x.get(), window)));
  }
  for (size_t i = 0; i < windows.size(); ++i) {
    auto attributes =
        x.Reply(attribute_cookies[i], xcb_get_window_attributes_reply, "GetWindowAttributes");
    auto geometry = x.Reply(geometry_cookies[i], xcb_get_geometry_reply, "GetGeometry");
    if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
      continue;
    }
    // The window's own pixels lie inside its border.
    const int inside_left = geometry->x + geometry->border_width;
    const int inside_top = geometry->y + geometry->border_width;
    const int left = std::max(on_screen.left, inside_left);
    const int top = std::max(on_screen.top, inside_top);
    const int right = std::min(on_screen.right, inside_left + int{geometry->width});
    const int bottom = std::min(on_screen.bottom, inside_top + int{geometry->height});
    if (left >= right || top >= bottom) continue;
    // A window that went away between the listing and the read leaves its
    // part black, as an empty screen would be.
    grabber_.GrabFrom(windows[i], left - inside_left, top - inside_top, right - left, bottom - top,
                      out, left - inclusive.left, top - inclusive.top);
  }
  return !x.Lost();
}

Size X11Desktop::ScreenSize() {
  TakeEvents();
  if (connection_->Lost()) return Size{};
  if (screen_size_.width == 0) screen_size_ = AskScreenSize();
  return screen_size_;
}

Size X11Desktop::AskScreenSize() {
  XcbConnection& x = *connection_;
  auto geometry =
      x.Reply(xcb_get_geometry(x.get(), x.root()), xcb_get_geometry_reply, "GetGeometry(root)");
  if (!geometry) return Size{};
  return Size{geometry->width, geometry->height};
}

int X11Desktop::LogicalDpi() {
  XcbConnection& x = *connection_;
  auto reply = x.Reply(
      xcb_get_property(x.get(), 0, x.root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 65536),
      xcb_get_property_reply, "GetProperty(RESOURCE_MANAGER)");
  if (!reply || reply->format != 8) return kDefaultDpi;
  const std::string resources(static_cast<const char*>(xcb_get_property_value(reply.get())),
                              static_cast<size_t>(xcb_get_property_value_length(reply.get())));
  const int dpi = XftDpi(resources);
  return dpi > 0 ? dpi : kDefaultDpi;
}

double X11Desktop::DrawingScale(WindowId window) {
  XcbConnection& x = *connection_;
  const xcb_window_t x_window = ToX(window);
  if (x_window == XCB_WINDOW_NONE) return 1.0;
  DrawingScaleSources sources;
  // The resources of the display as they are now: a browser reads them when
  // it starts, and they rarely change while a desktop runs.
  const int dpi = LogicalDpi();
  sources.xft_dpi = dpi == kDefaultDpi ? 0 : dpi;
  const uint32_t pid = ReadCardinal(x, x_window, x.ewmh()._NET_WM_PID, "GetProperty(_NET_WM_PID)");
  // _NET_WM_PID names a process on the client's machine; a remote client's
  // number may name another process here, whose switches would mislead.
  if (pid != 0 && ClientIsLocal(x, x_window)) {
    ReadProcessSources(static_cast<pid_t>(pid), &sources);
  }
  return DrawingScaleFrom(sources);
}

Point X11Desktop::CursorPos() {
  XcbConnection& x = *connection_;
  auto pointer =
      x.Reply(xcb_query_pointer(x.get(), x.root()), xcb_query_pointer_reply, "QueryPointer");
  if (!pointer) return Point{};
  return Point{pointer->root_x, pointer->root_y};
}

int X11Desktop::LogicalButton(int physical) {
  XcbConnection& x = *connection_;
  TakeEvents();
  if (pointer_mapping_.empty()) {
    auto mapping = x.Reply(xcb_get_pointer_mapping(x.get()), xcb_get_pointer_mapping_reply,
                           "GetPointerMapping");
    if (!mapping) return physical;
    const uint8_t* map = xcb_get_pointer_mapping_map(mapping.get());
    pointer_mapping_.assign(map,
                            map + std::max(xcb_get_pointer_mapping_map_length(mapping.get()), 0));
  }
  if (static_cast<int>(pointer_mapping_.size()) < physical) return physical;
  return pointer_mapping_[static_cast<size_t>(physical - 1)];
}

bool X11Desktop::IsPhysicalButtonDown(MouseButton button) {
  // The pointer state names logical buttons; map the physical one first.
  const int logical = LogicalButton(button == MouseButton::kLeft ? 1 : 3);
  if (logical < 1 || logical > 5) return false;
  const uint16_t bit = static_cast<uint16_t>(XCB_BUTTON_MASK_1 << (logical - 1));
  if (AskedAhead* asked = Ahead(); asked != nullptr && asked->pointer_mask) {
    const uint16_t mask = *asked->pointer_mask;
    asked->pointer_mask.reset();
    return (mask & bit) != 0;
  }
  XcbConnection& x = *connection_;
  auto pointer =
      x.Reply(xcb_query_pointer(x.get(), x.root()), xcb_query_pointer_reply, "QueryPointer");
  return pointer && (pointer->mask & bit) != 0;
}

void X11Desktop::AskAhead(const std::vector<WindowId>& windows) {
  DropAskedAhead();
  XcbConnection& x = *connection_;
  if (x.Lost()) return;
  // The pointer mapping is read first: it may have to be asked, and the
  // replies below hold only while nothing more is sent.
  LogicalButton(1);
  const xcb_query_pointer_cookie_t pointer = x.Sent(xcb_query_pointer(x.get(), x.root()));
  std::vector<std::pair<xcb_window_t, WindowFactsRequests>> attributes;
  std::vector<std::pair<xcb_window_t, OuterRectRequests>> rects;
  for (const WindowId window : windows) {
    // A page child's rectangle is the helper's, not the server's.
    const xcb_window_t x_window = ToX(window);
    if (x_window == XCB_WINDOW_NONE || OwnerOfPageChild(window) != XCB_WINDOW_NONE) continue;
    attributes.emplace_back(x_window, AskWindowFacts(x, x_window, {false, false, false}));
    rects.emplace_back(x_window, AskOuterRect(x, x_window));
  }
  AskedAhead asked;
  // A read that follows a window captures the block it captured last unless
  // the window moved: where the last read did so right after its questions,
  // that capture goes with them, and its reply comes after theirs. Where it
  // is not taken, the server has copied pixels in vain; a read that asks
  // more in between (a search of the windows) gets none.
  if (capture_ahead_pays_ && again_block_ && !compose_from_windows_) {
    const Rect& block = *again_block_;
    asked.capture = grabber_.SendRaw(x.root(), block.left, block.top, block.right - block.left + 1,
                                     block.bottom - block.top + 1);
  }
  capture_ahead_pays_ = false;
  if (auto reply = x.Reply(pointer, xcb_query_pointer_reply, "QueryPointer")) {
    asked.pointer_mask = reply->mask;
  }
  for (const auto& [x_window, requests] : attributes) {
    asked.attributes.emplace_back(x_window, CollectWindowFacts(x, requests).attributes);
  }
  for (const auto& [x_window, requests] : rects) {
    Rect found;
    std::optional<Rect> rect;
    if (CollectOuterRect(x, x_window, requests, &found)) rect = found;
    asked.rects.emplace_back(x_window, rect);
  }
  asked.requests = x.RequestCount();
  ahead_ = std::move(asked);
}

void X11Desktop::ForgetAskedAhead() {
  DropAskedAhead();
}

void X11Desktop::DropAskedAhead() {
  if (ahead_ && ahead_->capture) grabber_.DropRaw(*ahead_->capture);
  ahead_.reset();
}

X11Desktop::AskedAhead* X11Desktop::Ahead() {
  if (ahead_ && ahead_->requests != connection_->RequestCount()) DropAskedAhead();
  return ahead_ ? &*ahead_ : nullptr;
}

bool X11Desktop::ButtonsSwapped() {
  return LogicalButton(1) == 3;
}

bool X11Desktop::FakeInput(uint8_t type, uint8_t detail, int16_t x_pos, int16_t y_pos,
                           const char* call) {
  XcbConnection& x = *connection_;
  if (!x.capabilities().test_input) return false;
  // Checked, so each event has reached the server before the next is sent
  // and before the caller's own pauses start.
  return x.Check(xcb_test_fake_input_checked(x.get(), type, detail, XCB_CURRENT_TIME, x.root(),
                                             x_pos, y_pos, XCB_NONE),
                 call);
}

bool X11Desktop::InputAvailable() {
  return connection_->capabilities().test_input;
}

bool X11Desktop::ConnectionLost() {
  XcbConnection& x = *connection_;
  TakeEvents();
  // A reply or an event since the last call (a read waits for several
  // replies) says the server was there, and asking once more would only add
  // a round trip. The display watch asks when the connection has something
  // to read: mostly an event, so a desktop that sends many (a window being
  // dragged) costs no round trip each.
  if (!x.Lost() && x.RoundTripCount() == round_trips_at_loss_check_ && !heard_since_loss_check_) {
    AskScreenSize();
  }
  round_trips_at_loss_check_ = x.RoundTripCount();
  heard_since_loss_check_ = false;
  return x.Lost();
}

int X11Desktop::ConnectionHandle() {
  XcbConnection& x = *connection_;
  if (x.Lost()) return -1;
  // A program that waits on the handle is told only of what was asked: the
  // events chosen at the start may still sit in the output buffer.
  xcb_flush(x.get());
  return xcb_get_file_descriptor(x.get());
}

bool X11Desktop::SendMouseMove(Point screen) {
  return FakeInput(XCB_MOTION_NOTIFY, 0, ClampToInt16(screen.x), ClampToInt16(screen.y),
                   "XTestFakeInput(motion)");
}

bool X11Desktop::SendMouseButton(MouseButton button, bool down) {
  return FakeInput(down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                   button == MouseButton::kLeft ? 1 : 3, 0, 0, "XTestFakeInput(button)");
}

uint8_t X11Desktop::KeycodeFor(uint32_t key_symbol) {
  XcbConnection& x = *connection_;
  const xcb_setup_t* setup = xcb_get_setup(x.get());
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto mapping =
      x.Reply(xcb_get_keyboard_mapping(x.get(), setup->min_keycode, static_cast<uint8_t>(count)),
              xcb_get_keyboard_mapping_reply, "GetKeyboardMapping");
  if (!mapping || mapping->keysyms_per_keycode == 0) return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int per_key = mapping->keysyms_per_keycode;
  const int available = xcb_get_keyboard_mapping_keysyms_length(mapping.get()) / per_key;
  // The unshifted column first, so that '0' is the digit key, not a keypad one.
  for (int column = 0; column < per_key; ++column) {
    for (int key = 0; key < std::min(count, available); ++key) {
      if (symbols[key * per_key + column] == key_symbol) return static_cast<uint8_t>(first + key);
    }
  }
  return 0;
}

bool X11Desktop::SendKey(KeyCode key, bool down) {
  if (!InputAvailable()) return false;  // no key lookup for a key that cannot go out
  const KeySymbol symbol = KeySymbolFor(key);
  if (symbol == 0) return false;
  const uint8_t keycode = KeycodeFor(symbol);
  if (keycode == 0) return false;
  return FakeInput(down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode, 0, 0, "XTestFakeInput(key)");
}

uint32_t X11Desktop::TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void X11Desktop::Sleep(int milliseconds) {
  if (milliseconds <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace velmora::x11
