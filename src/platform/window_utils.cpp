#include "platform/window_utils.h"

#include <algorithm>

namespace velmora {

namespace {

Rect WindowRectOrEmpty(Desktop& desktop, WindowId window) {
  Rect rect;
  if (!desktop.GetWindowRect(window, &rect)) rect = Rect{};
  return rect;
}

}  // namespace

bool PointInWindow(Desktop& desktop, WindowId window, int x, int y) {
  const Rect rect = WindowRectOrEmpty(desktop, window);
  return x >= 0 && y >= 0 && x <= rect.Width() && y <= rect.Height();
}

Point WindowToScreen(Desktop& desktop, WindowId window, int x, int y) {
  const Rect rect = WindowRectOrEmpty(desktop, window);
  return Point{x + rect.left, y + rect.top};
}

WindowId TopLevelWindow(Desktop& desktop, WindowId window) {
  if (window == kNoWindow) return kNoWindow;
  const WindowId root = desktop.DesktopWindow();
  WindowId current = window;
  for (;;) {
    const WindowId parent = desktop.Parent(current);
    if (parent == kNoWindow || parent == root) return current;
    current = parent;
  }
}

bool IsMouseButtonDown(Desktop& desktop, bool secondary) {
  // With swapped buttons the user's primary button is the physical right one.
  const bool swapped = desktop.ButtonsSwapped();
  const MouseButton physical = (secondary != swapped) ? MouseButton::kRight : MouseButton::kLeft;
  return desktop.IsPhysicalButtonDown(physical);
}

bool CaptureWindowArea(Desktop& desktop, WindowId window, Image* buffer, Rect* captured) {
  // The buffer is handed on as it is: a capture of the same size fills it in
  // place, which spares the allocation on every read of the same window.
  Rect rect;
  // A window that closed has no rectangle; capturing whatever rectangle a
  // failed query leaves behind would hand the readers an unrelated picture.
  if (!desktop.GetWindowRect(window, &rect)) {
    *buffer = Image();
    return false;
  }
  if (!desktop.CaptureScreen(rect, buffer)) {
    *buffer = Image();
    return false;
  }
  if (captured != nullptr) *captured = rect;
  return true;
}

std::vector<Rect> CoveredRects(Desktop& desktop, WindowId window, const Rect& captured,
                               Size picture, const std::vector<WindowAndRect>& covering) {
  std::vector<Rect> rects;
  if (picture.width <= 0 || picture.height <= 0) return rects;
  // Asked only when a window overlaps the capture: in the usual case, the
  // assistant beside the game, a read asks nothing here.
  WindowId top_level = kNoWindow;
  std::vector<WindowId> stacking;
  for (const auto& [cover, r] : covering) {
    if (cover == kNoWindow || cover == window) continue;
    // The picture is one pixel wider and taller than the window rectangle.
    const int left = std::max(r.left, captured.left) - captured.left;
    const int top = std::max(r.top, captured.top) - captured.top;
    const int right =
        std::min({r.right, captured.right + 1, captured.left + picture.width}) - captured.left;
    const int bottom =
        std::min({r.bottom, captured.bottom + 1, captured.top + picture.height}) - captured.top;
    if (right <= left || bottom <= top) continue;
    if (!desktop.IsVisible(cover) || desktop.IsMinimized(cover)) continue;
    // Beneath the captured window it hides nothing of it.
    if (stacking.empty()) {
      stacking = desktop.TopLevelWindows();
      top_level = TopLevelWindow(desktop, window);
    }
    const auto cover_at =
        std::find(stacking.begin(), stacking.end(), TopLevelWindow(desktop, cover));
    const auto window_at = std::find(stacking.begin(), stacking.end(), top_level);
    if (cover_at == stacking.end() || (window_at != stacking.end() && window_at < cover_at)) {
      continue;
    }
    rects.push_back(Rect{left, top, right, bottom});
  }
  return rects;
}

bool SendKeyChord(Desktop& desktop, KeyCode modifier, KeyCode key) {
  const bool modifier_down = desktop.SendKey(modifier, true);
  bool key_sent = false;
  if (modifier_down && desktop.SendKey(key, true)) key_sent = desktop.SendKey(key, false);
  const bool modifier_up = modifier_down && desktop.SendKey(modifier, false);
  return key_sent && modifier_up;
}

}  // namespace velmora
