// Reads of one X window's attributes and properties, in the terms the
// desktop reports: titles, class names, frame rectangles, visibility and the
// minimised state.
//
// Thread-safety: not thread-safe; called on the desktop's thread only.
// Failure behaviour: a window that does not exist (or a failed request) gives
// empty text, false, or an empty list; every failure is recorded by the
// connection's checking helper.
#pragma once

#include <xcb/xcb.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/x11/xcb_connection.h"
#include "util/geometry.h"

namespace velmora::x11 {

// The window's list property `property` (e.g. _NET_CLIENT_LIST) in stored order.
std::vector<xcb_window_t> ReadWindowList(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                                         const char* call);
// The same in two halves, for lists asked together with other questions.
xcb_get_property_cookie_t AskWindowList(XcbConnection& x, xcb_window_t window, xcb_atom_t property);
std::vector<xcb_window_t> CollectWindowList(XcbConnection& x, xcb_get_property_cookie_t asked,
                                            const char* call);
// A single-window property such as _NET_ACTIVE_WINDOW; XCB_WINDOW_NONE if unset.
xcb_window_t ReadWindowProperty(XcbConnection& x, xcb_window_t window, xcb_atom_t property,
                                const char* call);

// A single CARDINAL property such as _NET_WM_PID; 0 if unset.
uint32_t ReadCardinal(XcbConnection& x, xcb_window_t window, xcb_atom_t property, const char* call);
// WM_CLIENT_MACHINE, the host the window's program runs on; empty if unset.
std::string ReadClientMachine(XcbConnection& x, xcb_window_t window);

struct WindowAttributes {
  bool exists = false;
  bool viewable = false;    // mapped, and every ancestor mapped
  bool input_only = false;  // takes input but draws nothing
};
WindowAttributes ReadAttributes(XcbConnection& x, xcb_window_t window);

// _NET_WM_STATE_HIDDEN, or the ICCCM iconic state.
bool ReadMinimized(XcbConnection& x, xcb_window_t window);

// _NET_WM_NAME (UTF-8), else WM_NAME (Latin-1, returned as UTF-8).
std::string ReadTitle(XcbConnection& x, xcb_window_t window);
// The class part of WM_CLASS.
std::string ReadClassName(XcbConnection& x, xcb_window_t window);

// The window's outer rectangle in root coordinates: its border and the
// frame the window manager drew around it (_NET_FRAME_EXTENTS) included;
// right and bottom exclusive.
bool ReadFrameRect(XcbConnection& x, xcb_window_t window, Rect* rect);
// The outer rectangle of a top-level client as the user sees it: the frame
// rectangle above, except where a window manager that speaks no EWMH framed
// the client without saying so; then its frame's rectangle. One round trip
// where no such frame is involved.
bool ReadOuterRect(XcbConnection& x, xcb_window_t window, Rect* rect);
// The frame an older window manager put around a managed client (the
// client's ancestor below the root), or the window itself.
xcb_window_t FrameOfManagedClient(XcbConnection& x, xcb_window_t window);

// The questions the window search asks of a top-level window, sent at once
// for many windows and collected after: one round trip for all of them. The
// attributes are always asked; the rest where `wanted` says so.
struct WindowFactsWanted {
  bool minimized = true;
  bool title = true;
  bool class_name = true;
};
struct WindowFactsRequests {
  WindowFactsWanted wanted;
  xcb_get_window_attributes_cookie_t attributes{};
  xcb_get_property_cookie_t net_state{};
  xcb_get_property_cookie_t wm_state{};
  xcb_get_property_cookie_t net_name{};
  xcb_get_property_cookie_t wm_name{};
  xcb_get_property_cookie_t wm_class{};
};
struct WindowFactsAnswers {
  WindowAttributes attributes;
  std::optional<bool> minimized;          // as ReadMinimized, where wanted
  std::optional<std::string> title;       // as ReadTitle, where wanted
  std::optional<std::string> class_name;  // as ReadClassName, where wanted
};
WindowFactsRequests AskWindowFacts(XcbConnection& x, xcb_window_t window,
                                   const WindowFactsWanted& wanted);
WindowFactsAnswers CollectWindowFacts(XcbConnection& x, const WindowFactsRequests& asked);

// ReadOuterRect in two halves, so that the rectangles of many windows cost
// one round trip (where no older window manager's frame is involved).
struct OuterRectRequests {
  xcb_get_geometry_cookie_t geometry;
  xcb_translate_coordinates_cookie_t origin;
  xcb_get_property_cookie_t extents;
  xcb_get_property_cookie_t wm_check;
  xcb_get_property_cookie_t wm_state;
};
OuterRectRequests AskOuterRect(XcbConnection& x, xcb_window_t window);
bool CollectOuterRect(XcbConnection& x, xcb_window_t window, const OuterRectRequests& asked,
                      Rect* rect);

// The window's children front to back (the server lists them back to front).
std::vector<xcb_window_t> ReadChildren(XcbConnection& x, xcb_window_t window);
// The X parent; XCB_WINDOW_NONE for the root or a window that is gone.
xcb_window_t ReadParent(XcbConnection& x, xcb_window_t window);

// Whether the window carries WM_STATE, which a window manager puts on the
// client windows it manages (ICCCM) and on nothing else.
bool HasWmState(XcbConnection& x, xcb_window_t window);
// The client window a child of the root stands for: the child itself when it
// carries WM_STATE, else the first window below it that does (breadth first,
// a few levels deep: reparenting window managers nest a client one or two
// levels into their frame), else the child itself (no window manager, or a
// window of the window manager's own).
xcb_window_t ClientOfTopLevel(XcbConnection& x, xcb_window_t top_level);
// The same for a list of them, asked of all at once.
std::vector<xcb_window_t> ClientsOfTopLevels(XcbConnection& x,
                                             const std::vector<xcb_window_t>& top_levels);
// The ancestor of `window` whose parent is the root (the frame of a managed
// client); the window itself when it is a child of the root; XCB_WINDOW_NONE
// for the root or a window that is gone.
xcb_window_t TopLevelAncestor(XcbConnection& x, xcb_window_t window);

// Text from a string property: Latin-1 (type STRING) converted to UTF-8.
std::string Latin1ToUtf8(const std::string& latin1);

}  // namespace velmora::x11
