#include "platform/desktop.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

Desktop::Recapture Desktop::CaptureScreenAgain(const Rect& inclusive,
                                               const std::vector<Rect>& black, bool out_is_last,
                                               Image* out) {
  (void)out_is_last;  // this path compares the pictures themselves
  if (!CaptureScreen(inclusive, &spare_capture_)) {
    spare_capture_ = Image();
    *out = Image();
    return Recapture::kFailed;
  }
  PaintBlack(black, &spare_capture_);
  if (spare_capture_ == *out) return Recapture::kUnchanged;
  std::swap(spare_capture_, *out);
  return Recapture::kChanged;
}

void PaintBlack(const std::vector<Rect>& black, Image* picture) {
  for (const Rect& r : black) {
    const int left = std::max(r.left, 0);
    const int top = std::max(r.top, 0);
    const int right = std::min(r.right, picture->width());
    const int bottom = std::min(r.bottom, picture->height());
    if (right <= left || bottom <= top) continue;
    for (int y = top; y < bottom; ++y) {
      std::memset(picture->Row(y) + static_cast<size_t>(left) * 3, 0,
                  static_cast<size_t>(right - left) * 3);
    }
  }
}

}  // namespace velmora
