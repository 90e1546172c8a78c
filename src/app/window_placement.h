// Where the assistant's own window goes so that it covers none of the game it
// plays: a window over the game hides what the readers must see and catches
// the clicks meant for the game. Decided here, free of any toolkit, so that
// every window implementation (Qt now, Win32 later) only applies the answer
// through PlayView and never decides again.
//
// All rectangles are screen rectangles as the desktop reports them (outer
// rectangles, frame included), right and bottom exclusive.
// Thread-safety: user-interface thread only. Nothing here fails; an empty
// rectangle simply overlaps nothing.
#pragma once

#include <functional>
#include <optional>

#include "platform/desktop.h"
#include "util/geometry.h"

namespace velmora {

// Margin around the board kept free of the assistant, so that a window edge
// drawn just beside the board never touches a tile or a button.
inline constexpr int kGameAreaMargin = 12;

// The board's extent around the game-area origin (window coordinates of the
// origin plus these), the whole picture the readers look at.
inline constexpr Rect kBoardExtentFromOrigin{-184, 8, 606, 549};

// The game's area on the screen: the board around the origin, widened by the
// margin and kept within the game window's rectangle.
Rect GameAreaOnScreen(const Rect& game_window, Point origin);

// Whether two exclusive rectangles share at least one pixel.
bool RectsOverlap(const Rect& a, const Rect& b);
// The number of pixels the two exclusive rectangles share.
int64_t OverlapArea(const Rect& a, const Rect& b);

struct PlacementRequest {
  Rect screen;
  Rect game_area;
  // The assistant's window where it is now.
  Rect window;
  // Its outer size expanded and collapsed.
  Size expanded;
  Size collapsed;
};

enum class PlacementSide { kStay, kRight, kLeft, kBelow, kAbove, kCorner };

struct Placement {
  PlacementSide side = PlacementSide::kStay;
  // The outer rectangle's new top-left corner.
  Point top_left;
  // Only the collapsed window fits there: collapse it first.
  bool collapse = false;

  friend bool operator==(const Placement&, const Placement&) = default;
};

// A window that covers none of the game stays. Otherwise the nearest place
// beside the game on the screen, tried in the order right, left, below,
// above, first at the expanded size and then at the collapsed one; where
// nothing fits, the screen corner that covers the least of the game (ties in
// the order top right, bottom right, top left, bottom left) at the window's
// present size.
Placement PlaceBesideGame(const PlacementRequest& request);

// "placed right" etc., for the activity log.
const char* PlacementSideName(PlacementSide side);

// What one monitoring tick saw.
struct PlacementObservation {
  WindowId game_window = kNoWindow;
  Rect game_window_rect;
  Rect game_area;
  Rect window;
};

// Where the window may go: the screen, and the window's outer size expanded
// and collapsed.
struct PlacementRoom {
  Rect screen;
  Size expanded;
  Size collapsed;
};

// Decides when the window moves: when a game window is first seen with its
// game area, when that window moves or changes size, and when a new game
// window is locked. A window the user has dragged stays where they put it
// until a new game window is locked. A drag is told from the window's own
// moves by its position: any change of it that the assistant did not ask for.
class PlacementTracker {
 public:
  // The placement to apply now, if any. `room` is asked only when a
  // placement is due: the monitoring tick observes every 500 ms, and the
  // screen and its scale cost the desktop a question each.
  std::optional<Placement> Observe(const PlacementObservation& seen,
                                   const std::function<PlacementRoom()>& room);

  bool user_placed() const { return user_placed_; }

 private:
  // Ticks to wait for a requested move to show before taking whatever the
  // window system made of it as the new place.
  static constexpr int kMoveWaitTicks = 4;

  WindowId game_window_ = kNoWindow;
  Rect game_window_rect_;
  bool due_ = false;
  bool user_placed_ = false;
  std::optional<Point> known_position_;
  std::optional<Point> requested_position_;
  int wait_ticks_ = 0;
};

}  // namespace velmora
