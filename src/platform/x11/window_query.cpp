#include "platform/x11/window_query.h"

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstring>

namespace velmora::x11 {
namespace {

// Titles longer than this are cut; a game window's title is far shorter.
constexpr uint32_t kMaxTextWords = 4096;
constexpr uint32_t kMaxListWords = 65536;

xcb_get_property_cookie_t AskProperty(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, uint32_t words) {
  return x.Sent(xcb_get_property(x.get(), 0, window, property, type, 0, words));
}

// The values of a 32-bit property, empty when unset, of another format, or failed.
std::vector<uint32_t> Words(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 32) return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
  const int count = xcb_get_property_value_length(reply) / 4;
  return std::vector<uint32_t>(values, values + std::max(count, 0));
}

std::string Bytes(const xcb_get_property_reply_t* reply) {
  if (reply == nullptr || reply->format != 8) return {};
  const auto* text = static_cast<const char*>(xcb_get_property_value(reply));
  const int length = xcb_get_property_value_length(reply);
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

}  // namespace

xcb_get_property_cookie_t AskWindowList(XcbConnection& x, xcb_window_t window,
                                        xcb_atom_t property) {
  return AskProperty(x, window, property, XCB_ATOM_WINDOW, kMaxListWords);
}

std::vector<xcb_window_t> CollectWindowList(XcbConnection& x, xcb_get_property_cookie_t asked,
                                            const char* call) {
  auto reply = x.Reply(asked, xcb_get_property_reply, call);
  return Words(reply.get());
}

std::vector<xcb_window_t> ReadWindowList(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                                         const char* call) {
  return CollectWindowList(x, AskWindowList(x, window, property), call);
}

xcb_window_t ReadWindowProperty(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                                const char* call) {
  std::vector<xcb_window_t> list = ReadWindowList(x, window, property, call);
  return list.empty() ? xcb_window_t{XCB_WINDOW_NONE} : list.front();
}

uint32_t ReadCardinal(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                      const char* call) {
  auto reply =
      x.Reply(AskProperty(x, window, property, XCB_ATOM_CARDINAL, 1), xcb_get_property_reply, call);
  const std::vector<uint32_t> words = Words(reply.get());
  return words.empty() ? 0 : words.front();
}

std::string ReadClientMachine(XcbConnection& x, xcb_window_t window) {
  auto reply =
      x.Reply(AskProperty(x, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, kMaxTextWords),
              xcb_get_property_reply, "GetProperty(WM_CLIENT_MACHINE)");
  std::string machine = Bytes(reply.get());
  machine.resize(std::strlen(machine.c_str()));
  return machine;
}

namespace {

xcb_get_property_cookie_t AskNetState(XcbConnection& x, xcb_window_t window) {
  return AskProperty(x, window, x.ewmh()._NET_WM_STATE, XCB_ATOM_ATOM, 64);
}

xcb_get_property_cookie_t AskWmState(XcbConnection& x, xcb_window_t window) {
  return AskProperty(x, window, x.wm_state_atom(), XCB_ATOM_ANY, 2);
}

xcb_get_property_cookie_t AskNetName(XcbConnection& x, xcb_window_t window) {
  return AskProperty(x, window, x.ewmh()._NET_WM_NAME, x.ewmh().UTF8_STRING, kMaxTextWords);
}

xcb_get_property_cookie_t AskWmName(XcbConnection& x, xcb_window_t window) {
  return AskProperty(x, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, kMaxTextWords);
}

xcb_get_property_cookie_t AskWmClass(XcbConnection& x, xcb_window_t window) {
  return AskProperty(x, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kMaxTextWords);
}

bool CollectMinimized(XcbConnection& x, xcb_get_property_cookie_t net_state,
                      xcb_get_property_cookie_t wm_state) {
  auto net_reply = x.Reply(net_state, xcb_get_property_reply, "GetProperty(_NET_WM_STATE)");
  auto wm_reply = x.Reply(wm_state, xcb_get_property_reply, "GetProperty(WM_STATE)");
  const std::vector<uint32_t> states = Words(net_reply.get());
  if (std::find(states.begin(), states.end(), x.ewmh()._NET_WM_STATE_HIDDEN) != states.end()) {
    return true;
  }
  const std::vector<uint32_t> icccm = Words(wm_reply.get());
  return !icccm.empty() && icccm.front() == XCB_ICCCM_WM_STATE_ICONIC;
}

std::string CollectTitle(XcbConnection& x, xcb_get_property_cookie_t net_name,
                         xcb_get_property_cookie_t wm_name) {
  auto net_reply = x.Reply(net_name, xcb_get_property_reply, "GetProperty(_NET_WM_NAME)");
  auto wm_reply = x.Reply(wm_name, xcb_get_property_reply, "GetProperty(WM_NAME)");
  std::string title = Bytes(net_reply.get());
  if (!title.empty()) return title;
  title = Bytes(wm_reply.get());
  if (wm_reply && wm_reply->type == XCB_ATOM_STRING) title = Latin1ToUtf8(title);
  return title;
}

std::string CollectClassName(XcbConnection& x, xcb_get_property_cookie_t wm_class) {
  auto reply = x.Reply(wm_class, xcb_get_property_reply, "GetProperty(WM_CLASS)");
  // WM_CLASS holds "instance\0class\0".
  const std::string both = Bytes(reply.get());
  const size_t end_of_instance = both.find('\0');
  if (end_of_instance == std::string::npos) return {};
  std::string class_name = both.substr(end_of_instance + 1);
  class_name.resize(std::strlen(class_name.c_str()));
  return Latin1ToUtf8(class_name);
}

WindowAttributes CollectAttributes(XcbConnection& x, xcb_get_window_attributes_cookie_t cookie) {
  WindowAttributes result;
  auto reply = x.Reply(cookie, xcb_get_window_attributes_reply, "GetWindowAttributes");
  if (!reply) return result;
  result.exists = true;
  result.viewable = reply->map_state == XCB_MAP_STATE_VIEWABLE;
  result.input_only = reply->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
  return result;
}

}  // namespace

bool ReadMinimized(XcbConnection& x, xcb_window_t window) {
  const xcb_get_property_cookie_t net_state = AskNetState(x, window);
  return CollectMinimized(x, net_state, AskWmState(x, window));
}

WindowFactsRequests AskWindowFacts(XcbConnection& x, xcb_window_t window,
                                   const WindowFactsWanted& wanted) {
  WindowFactsRequests asked;
  asked.wanted = wanted;
  asked.attributes = x.Sent(xcb_get_window_attributes(x.get(), window));
  if (wanted.minimized) {
    asked.net_state = AskNetState(x, window);
    asked.wm_state = AskWmState(x, window);
  }
  if (wanted.title) {
    asked.net_name = AskNetName(x, window);
    asked.wm_name = AskWmName(x, window);
  }
  if (wanted.class_name) asked.wm_class = AskWmClass(x, window);
  return asked;
}

WindowFactsAnswers CollectWindowFacts(XcbConnection& x, const WindowFactsRequests& asked) {
  WindowFactsAnswers answers;
  answers.attributes = CollectAttributes(x, asked.attributes);
  if (asked.wanted.minimized)
    answers.minimized = CollectMinimized(x, asked.net_state, asked.wm_state);
  if (asked.wanted.title) answers.title = CollectTitle(x, asked.net_name, asked.wm_name);
  if (asked.wanted.class_name) answers.class_name = CollectClassName(x, asked.wm_class);
  return answers;
}

std::string Latin1ToUtf8(const std::string& latin1) {
  std::string utf8;
  utf8.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      utf8.push_back(static_cast<char>(c));
    } else {
      utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return utf8;
}

WindowAttributes ReadAttributes(XcbConnection& x, xcb_window_t window) {
  return CollectAttributes(x, x.Sent(xcb_get_window_attributes(x.get(), window)));
}

std::string ReadTitle(XcbConnection& x, xcb_window_t window) {
  const xcb_get_property_cookie_t net_name = AskNetName(x, window);
  return CollectTitle(x, net_name, AskWmName(x, window));
}

std::string ReadClassName(XcbConnection& x, xcb_window_t window) {
  return CollectClassName(x, AskWmClass(x, window));
}

namespace {

struct FrameRequests {
  xcb_get_geometry_cookie_t geometry;
  xcb_translate_coordinates_cookie_t origin;
  xcb_get_property_cookie_t extents;
};

FrameRequests AskFrame(XcbConnection& x, xcb_window_t window) {
  xcb_connection_t* c = x.get();
  return {x.Sent(xcb_get_geometry(c, window)),
          x.Sent(xcb_translate_coordinates(c, window, x.root(), 0, 0)),
          AskProperty(x, window, x.ewmh()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 4)};
}

// The rectangle from the replies to AskFrame; `has_extents` tells whether
// a window manager stated its frame on the window.
bool CollectFrame(XcbConnection& x, const FrameRequests& asked, Rect* rect, bool* has_extents) {
  auto geometry = x.Reply(asked.geometry, xcb_get_geometry_reply, "GetGeometry");
  auto origin = x.Reply(asked.origin, xcb_translate_coordinates_reply, "TranslateCoordinates");
  auto extents_reply =
      x.Reply(asked.extents, xcb_get_property_reply, "GetProperty(_NET_FRAME_EXTENTS)");
  // Left, right, top, bottom; absent for windows the window manager does not frame.
  std::vector<uint32_t> extents = Words(extents_reply.get());
  if (has_extents != nullptr) *has_extents = !extents.empty();
  if (!geometry || !origin) return false;
  extents.resize(4, 0);
  const int border = geometry->border_width;
  // The translated origin is inside the border.
  rect->left = origin->dst_x - border - static_cast<int>(extents[0]);
  rect->top = origin->dst_y - border - static_cast<int>(extents[2]);
  rect->right = origin->dst_x + geometry->width + border + static_cast<int>(extents[1]);
  rect->bottom = origin->dst_y + geometry->height + border + static_cast<int>(extents[3]);
  return true;
}

}  // namespace

bool ReadFrameRect(XcbConnection& x, xcb_window_t window, Rect* rect) {
  return CollectFrame(x, AskFrame(x, window), rect, nullptr);
}

OuterRectRequests AskOuterRect(XcbConnection& x, xcb_window_t window) {
  // Asked together with the frame, so the common case costs one round trip
  // as ReadFrameRect does.
  const FrameRequests frame = AskFrame(x, window);
  OuterRectRequests asked;
  asked.geometry = frame.geometry;
  asked.origin = frame.origin;
  asked.extents = frame.extents;
  asked.wm_check = AskProperty(x, x.root(), x.ewmh()._NET_SUPPORTING_WM_CHECK, XCB_ATOM_WINDOW, 1);
  asked.wm_state = AskWmState(x, window);
  return asked;
}

bool ReadOuterRect(XcbConnection& x, xcb_window_t window, Rect* rect) {
  return CollectOuterRect(x, window, AskOuterRect(x, window), rect);
}

bool CollectOuterRect(XcbConnection& x, xcb_window_t window, const OuterRectRequests& asked,
                      Rect* rect) {
  bool has_extents = false;
  const bool read = CollectFrame(x, FrameRequests{asked.geometry, asked.origin, asked.extents},
                                 rect, &has_extents);
  auto check_reply =
      x.Reply(asked.wm_check, xcb_get_property_reply, "GetProperty(_NET_SUPPORTING_WM_CHECK)");
  auto state_reply = x.Reply(asked.wm_state, xcb_get_property_reply, "GetProperty(WM_STATE)");
  if (!read) return false;
  // An EWMH window manager states its frame on the client; an older one
  // (twm) only draws it, as the client's ancestor below the root.
  const bool older_manager_frames_it = !has_extents && Words(check_reply.get()).empty() &&
                                       state_reply && state_reply->type != XCB_ATOM_NONE;
  if (!older_manager_frames_it) return true;
  const xcb_window_t frame_window = TopLevelAncestor(x, window);
  if (frame_window == XCB_WINDOW_NONE || frame_window == window) return true;
  return ReadFrameRect(x, frame_window, rect);
}

xcb_window_t FrameOfManagedClient(XcbConnection& x, xcb_window_t window) {
  if (!HasWmState(x, window)) return window;
  const xcb_window_t frame_window = TopLevelAncestor(x, window);
  return frame_window != XCB_WINDOW_NONE ? frame_window : window;
}

bool HasWmState(XcbConnection& x, xcb_window_t window) {
  auto reply = x.Reply(AskProperty(x, window, x.wm_state_atom(), XCB_ATOM_ANY, 2),
                       xcb_get_property_reply, "GetProperty(WM_STATE)");
  return reply && reply->type != XCB_ATOM_NONE;
}

std::vector<xcb_window_t> ClientsOfTopLevels(XcbConnection& x,
                                             const std::vector<xcb_window_t>& top_levels) {
  // twm puts the client straight into its frame; others add a level or two.
  constexpr int kDepth = 3;
  const size_t count = top_levels.size();
  std::vector<xcb_window_t> clients = top_levels;
  std::vector<bool> found(count, false);
  // The windows of each top-level window's tree at the depth being looked
  // at, in the order a breadth-first walk meets them.
  std::vector<std::vector<xcb_window_t>> level(count);
  for (size_t i = 0; i < count; ++i) level[i] = {top_levels[i]};
  // Level by level, each question asked of every window at once: the walk
  // costs a few round trips whatever the number of windows.
  for (int depth = 0; depth <= kDepth; ++depth) {
    std::vector<std::vector<xcb_get_property_cookie_t>> states(count);
    for (size_t i = 0; i < count; ++i) {
      if (found[i]) continue;
      for (const xcb_window_t window : level[i]) {
        states[i].push_back(AskProperty(x, window, x.wm_state_atom(), XCB_ATOM_ANY, 2));
      }
    }
    for (size_t i = 0; i < count; ++i) {
      for (size_t k = 0; k < states[i].size(); ++k) {
        auto reply = x.Reply(states[i][k], xcb_get_property_reply, "GetProperty(WM_STATE)");
        if (!found[i] && reply && reply->type != XCB_ATOM_NONE) {
          clients[i] = level[i][k];
          found[i] = true;
        }
      }
    }
    if (depth == kDepth) break;
    std::vector<std::vector<xcb_query_tree_cookie_t>> trees(count);
    for (size_t i = 0; i < count; ++i) {
      if (found[i]) continue;
      for (const xcb_window_t window : level[i])
        trees[i].push_back(x.Sent(xcb_query_tree(x.get(), window)));
    }
    for (size_t i = 0; i < count; ++i) {
      std::vector<xcb_window_t> next;
      for (const xcb_query_tree_cookie_t& cookie : trees[i]) {
        auto reply = x.Reply(cookie, xcb_query_tree_reply, "QueryTree");
        if (!reply) continue;
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        const int n = xcb_query_tree_children_length(reply.get());
        // Front to back, as ReadChildren gives them.
        for (int c = std::max(n, 0) - 1; c >= 0; --c) next.push_back(children[c]);
      }
      level[i] = std::move(next);
    }
  }
  return clients;
}

xcb_window_t ClientOfTopLevel(XcbConnection& x, xcb_window_t top_level) {
  return ClientsOfTopLevels(x, {top_level}).front();
}

xcb_window_t TopLevelAncestor(XcbConnection& x, xcb_window_t window) {
  xcb_window_t current = window;
  // Bounded: a tree deeper than this is not a desktop's.
  for (int step = 0; step < 64 && current != XCB_WINDOW_NONE; ++step) {
    const xcb_window_t parent = ReadParent(x, current);
    if (parent == XCB_WINDOW_NONE) return XCB_WINDOW_NONE;
    if (parent == x.root()) return current;
    current = parent;
  }
  return XCB_WINDOW_NONE;
}

std::vector<xcb_window_t> ReadChildren(XcbConnection& x, xcb_window_t window) {
  auto reply = x.Reply(xcb_query_tree(x.get(), window), xcb_query_tree_reply, "QueryTree");
  if (!reply) return {};
  const xcb_window_t* children = xcb_query_tree_children(reply.get());
  const int count = xcb_query_tree_children_length(reply.get());
  std::vector<xcb_window_t> front_to_back(children, children + std::max(count, 0));
  std::reverse(front_to_back.begin(), front_to_back.end());
  return front_to_back;
}

xcb_window_t ReadParent(XcbConnection& x, xcb_window_t window) {
  auto reply = x.Reply(xcb_query_tree(x.get(), window), xcb_query_tree_reply, "QueryTree");
  return reply ? reply->parent : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace velmora::x11
