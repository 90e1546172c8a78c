#include "platform/desktop.h"

namespace velmora {

std::vector<WindowFacts> Desktop::DescribeWindows(const std::vector<WindowId>& windows) {
  std::vector<WindowFacts> described(windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    WindowFacts& facts = described[i];
    facts.visible = IsVisible(windows[i]);
    facts.minimized = IsMinimized(windows[i]);
    facts.title = Title(windows[i]);
    facts.class_name = ClassName(windows[i]);
    if (!facts.visible || facts.minimized || facts.title.empty()) continue;
    facts.has_rect = GetWindowRect(windows[i], &facts.rect);
    if (!facts.has_rect) facts.rect = Rect{};
  }
  return described;
}

std::vector<std::optional<Rect>> Desktop::GetWindowRects(const std::vector<WindowId>& windows) {
  std::vector<std::optional<Rect>> rects(windows.size());
  for (size_t i = 0; i < windows.size(); ++i) {
    Rect rect;
    if (GetWindowRect(windows[i], &rect)) rects[i] = rect;
  }
  return rects;
}

}  // namespace velmora
