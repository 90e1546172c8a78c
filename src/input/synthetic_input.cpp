#include "input/synthetic_input.h"

#include "platform/window_utils.h"

namespace velmora {

int MoveMouseAbsolute(Desktop& desktop, int x, int y) {
  // The desktop takes pixels; backends that need normalised coordinates
  // convert with NormalizedAbsolutePoint (platform/absolute_coordinates.h).
  return desktop.SendMouseMove(Point{x, y}) ? 1 : 0;
}

bool IsWindowOrDescendant(Desktop& desktop, WindowId window, WindowId ancestor) {
  if (ancestor == kNoWindow) return false;
  const WindowId root = desktop.DesktopWindow();
  // Bounded: a parent chain that loops (a window reparented while we walk)
  // must not hang the click.
  for (int depth = 0; window != kNoWindow && window != root && depth < 64; ++depth) {
    if (window == ancestor) return true;
    window = desktop.Parent(window);
  }
  return false;
}

bool ClickInRect(Desktop& desktop, RandomSource& random, WindowId window, int left, int top,
                 int right, int bottom, bool restore_cursor, int restore_delay_ms,
                 int settle_delay_ms, int hold_base_ms, bool* input_refused, ClickCover* cover) {
  if (input_refused != nullptr) *input_refused = false;
  if (cover != nullptr) *cover = ClickCover{};
  // No point to draw from: the draw would divide by zero.
  if (right <= left || bottom <= top) return false;

  // The click is always the user's primary button.
  const MouseButton button = desktop.ButtonsSwapped() ? MouseButton::kRight : MouseButton::kLeft;
  const int x = random.InRange(left, right - left);
  const int y = random.InRange(top, bottom - top);
  if (!desktop.IsWindow(window)) return false;

  Point saved_cursor;
  if (restore_cursor) saved_cursor = desktop.CursorPos();
  // The window may close after the test above: without its rectangle the
  // point would be taken as a screen point, anywhere on the screen.
  Rect window_rect;
  if (!desktop.GetWindowRect(window, &window_rect)) return false;
  const Point target{x + window_rect.left, y + window_rect.top};
  // A window partly off the screen may put the point beyond its edge, where
  // the cursor cannot go: the press would land at the edge, outside the
  // window.
  const Size screen = desktop.ScreenSize();
  if (target.x < 0 || target.y < 0 || target.x >= screen.width || target.y >= screen.height) {
    return false;
  }
  // The press goes to whatever window is on top at the point, not to the
  // window we mean: only the game's own pixels may be clicked.
  const WindowId at_point = desktop.WindowFromPoint(target);
  if (!IsWindowOrDescendant(desktop, at_point, window)) {
    if (cover != nullptr) *cover = ClickCover{true, target, at_point};
    return false;
  }
  // A press without the move would land wherever the cursor happens to be.
  if (MoveMouseAbsolute(desktop, target.x, target.y) == 0) {
    if (input_refused != nullptr) *input_refused = true;
    return false;
  }
  desktop.Sleep(settle_delay_ms);
  const bool pressed = desktop.SendMouseButton(button, true);
  bool released = false;
  if (pressed) {
    desktop.Sleep(hold_base_ms + random.Next() % 8);
    released = desktop.SendMouseButton(button, false);
  }
  if (restore_cursor) {
    desktop.Sleep(restore_delay_ms);
    MoveMouseAbsolute(desktop, saved_cursor.x, saved_cursor.y);
  }
  if (input_refused != nullptr) *input_refused = !(pressed && released);
  return pressed && released;
}

}  // namespace velmora
