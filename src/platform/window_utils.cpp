#include "platform/window_utils.h"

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

bool CaptureWindowArea(Desktop& desktop, WindowId window, Image* buffer) {
  // The buffer is handed on as it is: a capture of the same size fills it in
  // place, which spares the allocation on every read of the same window.
  Rect rect;
  // A window that closed has no rectangle; capturing whatever rectangle a
  // failed query leaves behind would hand the readers an unrelated picture.
  if (!desktop.GetWindowRect(window, &rect)) {
    *buffer = Image();
    return false;
  }
  if (desktop.CaptureScreen(rect, buffer)) return true;
  *buffer = Image();
  return false;
}

bool SendKeyChord(Desktop& desktop, KeyCode modifier, KeyCode key) {
  const bool modifier_down = desktop.SendKey(modifier, true);
  bool key_sent = false;
  if (modifier_down && desktop.SendKey(key, true)) key_sent = desktop.SendKey(key, false);
  const bool modifier_up = modifier_down && desktop.SendKey(modifier, false);
  return key_sent && modifier_up;
}

}  // namespace velmora
