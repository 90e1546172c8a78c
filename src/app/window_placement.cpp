#include "app/window_placement.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

Rect RectAt(Point top_left, Size size) {
  return {top_left.x, top_left.y, top_left.x + size.width, top_left.y + size.height};
}

// Slides a coordinate so that an extent of `length` from it stays within
// [low, high); a screen too small keeps the low edge.
int ClampInto(int value, int length, int low, int high) {
  return std::max(low, std::min(value, high - length));
}

// The place on `side` of the game for a window of `size` that keeps the
// window's other coordinate as far as the screen allows: the nearest place.
Point BesidePoint(PlacementSide side, const PlacementRequest& r, Size size) {
  const int y = ClampInto(r.window.top, size.height, r.screen.top, r.screen.bottom);
  const int x = ClampInto(r.window.left, size.width, r.screen.left, r.screen.right);
  switch (side) {
    case PlacementSide::kRight:
      return {r.game_area.right, y};
    case PlacementSide::kLeft:
      return {r.game_area.left - size.width, y};
    case PlacementSide::kBelow:
      return {x, r.game_area.bottom};
    case PlacementSide::kAbove:
      return {x, r.game_area.top - size.height};
    default:
      return {r.window.left, r.window.top};
  }
}

}  // namespace

Rect GameAreaOnScreen(const Rect& game_window, Point origin) {
  const int x = game_window.left + origin.x;
  const int y = game_window.top + origin.y;
  Rect area{x + kBoardExtentFromOrigin.left - kGameAreaMargin,
            y + kBoardExtentFromOrigin.top - kGameAreaMargin,
            x + kBoardExtentFromOrigin.right + kGameAreaMargin,
            y + kBoardExtentFromOrigin.bottom + kGameAreaMargin};
  area.left = std::max(area.left, game_window.left);
  area.top = std::max(area.top, game_window.top);
  area.right = std::min(area.right, game_window.right);
  area.bottom = std::min(area.bottom, game_window.bottom);
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

bool RectsOverlap(const Rect& a, const Rect& b) {
  return OverlapArea(a, b) > 0;
}

int64_t OverlapArea(const Rect& a, const Rect& b) {
  const int64_t w = static_cast<int64_t>(std::min(a.right, b.right)) - std::max(a.left, b.left);
  const int64_t h = static_cast<int64_t>(std::min(a.bottom, b.bottom)) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

Placement PlaceBesideGame(const PlacementRequest& r) {
  const Point now{r.window.left, r.window.top};
  if (!RectsOverlap(r.window, r.game_area)) return {PlacementSide::kStay, now, false};

  constexpr std::array<PlacementSide, 4> kSides = {PlacementSide::kRight, PlacementSide::kLeft,
                                                   PlacementSide::kBelow, PlacementSide::kAbove};
  const std::array<std::pair<Size, bool>, 2> sizes = {{{r.expanded, false}, {r.collapsed, true}}};
  for (const auto& [size, collapse] : sizes) {
    if (size.width <= 0 || size.height <= 0) continue;
    for (PlacementSide side : kSides) {
      const Point at = BesidePoint(side, r, size);
      const Rect placed = RectAt(at, size);
      if (Inside(placed, r.screen) && !RectsOverlap(placed, r.game_area)) {
        return {side, at, collapse};
      }
    }
  }

  const Size size{r.window.Width(), r.window.Height()};
  const std::array<Point, 4> corners = {{
      {r.screen.right - size.width, r.screen.top},
      {r.screen.right - size.width, r.screen.bottom - size.height},
      {r.screen.left, r.screen.top},
      {r.screen.left, r.screen.bottom - size.height},
  }};
  Point best = corners[0];
  int64_t least = OverlapArea(RectAt(best, size), r.game_area);
  for (const Point& corner : corners) {
    const int64_t covered = OverlapArea(RectAt(corner, size), r.game_area);
    if (covered < least) {
      least = covered;
      best = corner;
    }
  }
  return {PlacementSide::kCorner, best, false};
}

const char* PlacementSideName(PlacementSide side) {
  switch (side) {
    case PlacementSide::kStay:
      return "stay";
    case PlacementSide::kRight:
      return "right";
    case PlacementSide::kLeft:
      return "left";
    case PlacementSide::kBelow:
      return "below";
    case PlacementSide::kAbove:
      return "above";
    case PlacementSide::kCorner:
      return "corner";
  }
  return "stay";
}

std::optional<Placement> PlacementTracker::Observe(const PlacementObservation& seen,
                                                   const std::function<PlacementRoom()>& room) {
  const Point position{seen.window.left, seen.window.top};
  if (seen.game_window != game_window_) {
    // A new game: whatever the user did with the window before was about
    // the old one.
    game_window_ = seen.game_window;
    game_window_rect_ = seen.game_window_rect;
    user_placed_ = false;
    due_ = true;
  } else if (!(seen.game_window_rect == game_window_rect_)) {
    game_window_rect_ = seen.game_window_rect;
    due_ = true;
  }

  if (requested_position_) {
    // The move is asynchronous: until it shows, the old place is no drag.
    if (position == *requested_position_ || ++wait_ticks_ > kMoveWaitTicks) {
      requested_position_.reset();
      known_position_ = position;
    }
  } else if (known_position_ && !(position == *known_position_)) {
    user_placed_ = true;
    due_ = false;
  }
  if (!requested_position_) known_position_ = position;

  if (!due_ || user_placed_ || requested_position_) return std::nullopt;
  due_ = false;
  const PlacementRoom r = room();
  const Placement placement =
      PlaceBesideGame({r.screen, seen.game_area, seen.window, r.expanded, r.collapsed});
  if (placement.side == PlacementSide::kStay) return std::nullopt;
  if (placement.top_left == position && !placement.collapse) return std::nullopt;
  requested_position_ = placement.top_left;
  wait_ticks_ = 0;
  return placement;
}

}  // namespace velmora
