#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace velmora {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool IsEmpty(const Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

bool Holds(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

int ButtonIndex(MouseButton button) {
  return button == MouseButton::kLeft ? 0 : 1;
}

}  // namespace

std::string ToString(const SimEvent& event) {
  char text[64];
  switch (event.kind) {
    case SimEvent::Kind::kMouseMove:
      std::snprintf(text, sizeof text, "%u move %d,%d", static_cast<unsigned>(event.tick),
                    static_cast<int>(event.point.x), static_cast<int>(event.point.y));
      break;
    case SimEvent::Kind::kMouseButton:
      std::snprintf(text, sizeof text, "%u %s %s", static_cast<unsigned>(event.tick),
                    event.button == MouseButton::kLeft ? "left" : "right",
                    event.down ? "down" : "up");
      break;
    case SimEvent::Kind::kKey:
      std::snprintf(text, sizeof text, "%u key 0x%02X %s", static_cast<unsigned>(event.tick),
                    static_cast<unsigned>(event.key), event.down ? "down" : "up");
      break;
  }
  return text;
}

SimDesktop::SimDesktop() {
  windows_[kDesktopId] = Window{};
}

SimDesktop::Window* SimDesktop::Find(WindowId window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

bool SimDesktop::IsTopLevel(WindowId window) {
  const Window* w = Find(window);
  return w != nullptr && w->parent == kDesktopId;
}

std::vector<WindowId>& SimDesktop::Siblings(WindowId window) {
  return Find(Find(window)->parent)->children;
}

Rect SimDesktop::ScreenRect(WindowId window) {
  if (window == kDesktopId) return Rect{0, 0, screen_.width, screen_.height};
  const Window* w = Find(window);
  const Rect parent = ScreenRect(w->parent);
  return Rect{w->rect.left + parent.left, w->rect.top + parent.top, w->rect.right + parent.left,
              w->rect.bottom + parent.top};
}

// --- Scene -------------------------------------------------------------------

WindowId SimDesktop::AddWindow(const std::string& class_name, const std::string& title,
                               const Rect& rect) {
  const WindowId id = AddChild(kDesktopId, class_name, title, rect);
  windows_[id].fill = kDefaultWindowFill;
  return id;
}

WindowId SimDesktop::AddChild(WindowId parent, const std::string& class_name,
                              const std::string& title, const Rect& rect) {
  Window* p = Find(parent);
  if (p == nullptr) return kNoWindow;
  const WindowId id = next_id_++;
  p->children.insert(p->children.begin(), id);
  Window& w = windows_[id];
  w.parent = parent;
  w.class_name = class_name;
  w.title = title;
  w.rect = rect;
  return id;
}

bool SimDesktop::MoveWindow(WindowId window, int left, int top) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->rect = Rect{left, top, left + w->rect.Width(), top + w->rect.Height()};
  return true;
}

bool SimDesktop::Raise(WindowId window) {
  if (Find(window) == nullptr || window == kDesktopId) return false;
  auto& siblings = Siblings(window);
  siblings.erase(std::find(siblings.begin(), siblings.end(), window));
  siblings.insert(siblings.begin(), window);
  return true;
}

bool SimDesktop::Lower(WindowId window) {
  if (Find(window) == nullptr || window == kDesktopId) return false;
  auto& siblings = Siblings(window);
  siblings.erase(std::find(siblings.begin(), siblings.end(), window));
  siblings.push_back(window);
  return true;
}

bool SimDesktop::Minimize(WindowId window) {
  if (!IsTopLevel(window)) return false;
  Find(window)->minimized = true;
  if (foreground_ == window) foreground_ = kNoWindow;
  return true;
}

bool SimDesktop::Restore(WindowId window) {
  if (!IsTopLevel(window)) return false;
  Find(window)->minimized = false;
  return true;
}

bool SimDesktop::Hide(WindowId window) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->visible = false;
  if (foreground_ == window) foreground_ = kNoWindow;
  return true;
}

bool SimDesktop::Show(WindowId window) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->visible = true;
  return true;
}

void SimDesktop::Erase(WindowId window) {
  // Copied: erasing a child edits the list being walked.
  const std::vector<WindowId> children = Find(window)->children;
  for (WindowId child : children) Erase(child);
  if (foreground_ == window) foreground_ = kNoWindow;
  windows_.erase(window);
}

bool SimDesktop::Close(WindowId window) {
  if (Find(window) == nullptr || window == kDesktopId) return false;
  auto& siblings = Siblings(window);
  siblings.erase(std::find(siblings.begin(), siblings.end(), window));
  Erase(window);
  return true;
}

bool SimDesktop::SetTitle(WindowId window, const std::string& title) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->title = title;
  return true;
}

bool SimDesktop::SetDrawingScale(WindowId window, double scale) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId || !(scale > 0)) return false;
  w->drawing_scale = scale;
  return true;
}

double SimDesktop::DrawingScale(WindowId window) {
  Window* w = Find(window);
  return w != nullptr ? w->drawing_scale : 1.0;
}

bool SimDesktop::SetClassName(WindowId window, const std::string& class_name) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->class_name = class_name;
  return true;
}

bool SimDesktop::SetContent(WindowId window, Image content) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->content = std::move(content);
  return true;
}

bool SimDesktop::AnchorToParentEdges(WindowId child) {
  if (Find(child) == nullptr || child == kDesktopId || IsTopLevel(child)) return false;
  Find(child)->anchored = true;
  return true;
}

bool SimDesktop::SetFill(WindowId window, std::optional<ColorRef> fill) {
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId) return false;
  w->fill = fill;
  return true;
}

// --- Focus -------------------------------------------------------------------

bool SimDesktop::Activate(WindowId window) {
  if (Find(window) == nullptr || window == kDesktopId) return false;
  WindowId top = window;
  while (!IsTopLevel(top)) top = Find(top)->parent;
  Find(top)->minimized = false;
  Raise(top);
  foreground_ = top;
  return true;
}

bool SimDesktop::SetForegroundWindow(WindowId window) {
  ++foreground_requests_;
  if (Find(window) == nullptr || window == kDesktopId) return false;
  WindowId top = window;
  while (!IsTopLevel(top)) top = Find(top)->parent;
  Raise(top);
  foreground_ = top;
  return true;
}

bool SimDesktop::ResizeWindow(WindowId window, int width, int height) {
  ++resize_requests_;
  Window* w = Find(window);
  if (w == nullptr || window == kDesktopId || width < 0 || height < 0) return false;
  Resize(window, width, height);
  return true;
}

void SimDesktop::Resize(WindowId window, int width, int height) {
  Window* w = Find(window);
  const int grow_x = width - w->rect.Width();
  const int grow_y = height - w->rect.Height();
  w->rect.right = w->rect.left + width;
  w->rect.bottom = w->rect.top + height;
  for (WindowId child : w->children) {
    const Window* c = Find(child);
    if (!c->anchored) continue;
    Resize(child, std::max(0, c->rect.Width() + grow_x), std::max(0, c->rect.Height() + grow_y));
  }
}

// --- Windows -----------------------------------------------------------------

std::vector<WindowId> SimDesktop::TopLevelWindows() {
  return Find(kDesktopId)->children;
}

void SimDesktop::AppendDescendants(WindowId parent, std::vector<WindowId>* out) {
  for (WindowId child : Find(parent)->children) {
    out->push_back(child);
    AppendDescendants(child, out);
  }
}

std::vector<WindowId> SimDesktop::ChildWindows(WindowId parent) {
  std::vector<WindowId> out;
  if (Find(parent) != nullptr) AppendDescendants(parent, &out);
  return out;
}

WindowId SimDesktop::Parent(WindowId window) {
  const Window* w = Find(window);
  return w == nullptr ? kNoWindow : w->parent;
}

bool SimDesktop::IsWindow(WindowId window) {
  return Find(window) != nullptr;
}

bool SimDesktop::IsVisible(WindowId window) {
  for (WindowId w = window; w != kNoWindow; w = Find(w)->parent) {
    if (Find(w) == nullptr || !Find(w)->visible) return false;
  }
  return window != kNoWindow;
}

bool SimDesktop::IsMinimized(WindowId window) {
  const Window* w = Find(window);
  return w != nullptr && w->minimized;
}

std::string SimDesktop::Title(WindowId window) {
  const Window* w = Find(window);
  return w == nullptr ? std::string() : w->title;
}

std::string SimDesktop::ClassName(WindowId window) {
  const Window* w = Find(window);
  return w == nullptr ? std::string() : w->class_name;
}

bool SimDesktop::GetWindowRect(WindowId window, Rect* rect) {
  if (Find(window) == nullptr) {
    *rect = Rect{};
    return false;
  }
  *rect = ScreenRect(window);
  return true;
}

WindowId SimDesktop::HitTest(WindowId window, Point screen) {
  for (WindowId child : Find(window)->children) {
    const Window* c = Find(child);
    if (!c->visible || c->minimized || !Holds(ScreenRect(child), screen)) continue;
    return HitTest(child, screen);
  }
  return window;
}

WindowId SimDesktop::WindowFromPoint(Point screen) {
  if (!Holds(ScreenRect(kDesktopId), screen)) return kNoWindow;
  const WindowId hit = HitTest(kDesktopId, screen);
  return hit == kDesktopId ? kNoWindow : hit;
}

// --- Screen ------------------------------------------------------------------

namespace {

void FillPiece(ColorRef fill, const Rect& piece, const Rect& capture, Image* out) {
  if (IsEmpty(piece)) return;
  // One row of the fill, copied into every row of the piece.
  const uint8_t bgr[3] = {BlueOf(fill), GreenOf(fill), RedOf(fill)};
  std::vector<uint8_t> line(static_cast<size_t>(piece.Width()) * 3);
  for (size_t i = 0; i < line.size(); i += 3) std::memcpy(&line[i], bgr, 3);
  for (int y = piece.top; y < piece.bottom; ++y) {
    std::memcpy(out->Row(y - capture.top) + static_cast<size_t>(piece.left - capture.left) * 3,
                line.data(), line.size());
  }
}

// A window's own pixels (its fill, then its content drawn at `rect`'s
// top-left corner) within `piece` of the screen.
void PaintOwnPixels(const std::optional<ColorRef>& fill, const Image& content, const Rect& rect,
                    const Rect& piece, const Rect& capture, Image* out) {
  if (IsEmpty(piece)) return;
  const Rect picture{rect.left, rect.top, rect.left + content.width(), rect.top + content.height()};
  const Rect drawn = content.empty() ? Rect{} : Intersect(piece, picture);
  if (fill) {
    // Only around the content: each pixel of the capture is written once, as
    // a capture of a real screen is a single pass over the window.
    if (IsEmpty(drawn)) {
      FillPiece(*fill, piece, capture, out);
    } else {
      FillPiece(*fill, {piece.left, piece.top, piece.right, drawn.top}, capture, out);
      FillPiece(*fill, {piece.left, drawn.bottom, piece.right, piece.bottom}, capture, out);
      FillPiece(*fill, {piece.left, drawn.top, drawn.left, drawn.bottom}, capture, out);
      FillPiece(*fill, {drawn.right, drawn.top, piece.right, drawn.bottom}, capture, out);
    }
  }
  if (!IsEmpty(drawn)) {
    const size_t bytes = static_cast<size_t>(drawn.Width()) * 3;
    for (int y = drawn.top; y < drawn.bottom; ++y) {
      const uint8_t* from = content.Row(y - rect.top) + (drawn.left - rect.left) * 3;
      uint8_t* to = out->Row(y - capture.top) + (drawn.left - capture.left) * 3;
      std::memcpy(to, from, bytes);
    }
  }
}

int64_t PixelCount(const Rect& r) {
  return IsEmpty(r) ? 0 : static_cast<int64_t>(r.Width()) * r.Height();
}

}  // namespace

void SimDesktop::Paint(WindowId window, const Rect& clip, const Rect& capture, Image* out) {
  const Window* w = Find(window);
  const Rect rect = ScreenRect(window);
  const Rect area = Intersect(clip, rect);
  if (IsEmpty(area)) return;
  const std::optional<ColorRef> fill = window == kDesktopId ? background_ : w->fill;

  // A child that paints every pixel of its rectangle (it has a fill, or
  // content as large as itself) covers that part of this window anyway: this
  // window's own pixels are painted only around the largest such child.
  Rect covered{};
  for (WindowId child : w->children) {
    const Window* c = Find(child);
    if (!c->visible || c->minimized) continue;
    const Rect child_rect = ScreenRect(child);
    const bool opaque = c->fill.has_value() || (c->content.width() >= child_rect.Width() &&
                                                c->content.height() >= child_rect.Height());
    const Rect part = Intersect(area, child_rect);
    if (opaque && PixelCount(part) > PixelCount(covered)) covered = part;
  }
  if (IsEmpty(covered)) {
    PaintOwnPixels(fill, w->content, rect, area, capture, out);
  } else {
    // The area around `covered`: the bands above and below it, and the parts
    // left and right of it.
    const Rect pieces[] = {
        {area.left, area.top, area.right, covered.top},
        {area.left, covered.bottom, area.right, area.bottom},
        {area.left, covered.top, covered.left, covered.bottom},
        {covered.right, covered.top, area.right, covered.bottom},
    };
    for (const Rect& piece : pieces) PaintOwnPixels(fill, w->content, rect, piece, capture, out);
  }

  // Back to front, so that later siblings cover earlier ones.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    const Window* c = Find(*it);
    if (c->visible && !c->minimized) Paint(*it, area, capture, out);
  }
}

bool SimDesktop::CaptureScreen(const Rect& inclusive, Image* out) {
  ++capture_count_;
  const int64_t width = static_cast<int64_t>(inclusive.right) - inclusive.left + 1;
  const int64_t height = static_cast<int64_t>(inclusive.bottom) - inclusive.top + 1;
  if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide) {
    *out = Image();
    return false;
  }
  const Rect capture{inclusive.left, inclusive.top, static_cast<int32_t>(inclusive.left + width),
                     static_cast<int32_t>(inclusive.top + height)};
  // A picture of the capture's size is filled in place, as the X11 desktop
  // fills its own: no new picture per read. The desktop paints every pixel
  // of the screen, so only a capture reaching beyond it needs the black.
  if (out->width() != width || out->height() != height) {
    *out = Image(static_cast<int>(width), static_cast<int>(height), 0x000000);
    if (out->empty()) return false;  // more pixels than an Image holds
  } else if (Intersect(capture, ScreenRect(kDesktopId)) != capture) {
    for (int y = 0; y < out->height(); ++y) {
      std::memset(out->Row(y), 0, static_cast<size_t>(out->width()) * 3);
    }
  }
  Paint(kDesktopId, capture, capture, out);
  return true;
}

// --- Cursor, buttons and the scripted user -------------------------------------

Point SimDesktop::ClampToScreen(Point screen) const {
  return Point{std::clamp(screen.x, 0, std::max(0, screen_.width - 1)),
               std::clamp(screen.y, 0, std::max(0, screen_.height - 1))};
}

void SimDesktop::SetCursorPos(Point screen) {
  cursor_ = ClampToScreen(screen);
}

void SimDesktop::SetPhysicalButton(MouseButton button, bool down) {
  physical_down_[ButtonIndex(button)] = down;
  std::erase_if(holds_, [button](const Hold& hold) { return hold.button == button; });
}

void SimDesktop::ResetUser() {
  physical_down_[0] = false;
  physical_down_[1] = false;
  holds_.clear();
  scripted_moves_.clear();
}

void SimDesktop::HoldButton(MouseButton button, uint32_t from_tick, uint32_t to_tick) {
  holds_.push_back(Hold{button, from_tick, to_tick});
}

void SimDesktop::MoveCursorAt(uint32_t tick, Point screen) {
  if (tick == tick_) {
    SetCursorPos(screen);
    return;
  }
  scripted_moves_.push_back(ScriptedMove{tick, screen});
}

bool SimDesktop::IsPhysicalButtonDown(MouseButton button) {
  if (physical_down_[ButtonIndex(button)]) return true;
  for (const Hold& hold : holds_) {
    // Unsigned differences keep intervals that cross the wrap of the clock.
    if (hold.button == button && tick_ - hold.from < hold.to - hold.from) return true;
  }
  return false;
}

void SimDesktop::AdvanceClock(uint32_t milliseconds) {
  const uint32_t start = tick_;
  std::vector<ScriptedMove> due;
  std::vector<ScriptedMove> later;
  for (const ScriptedMove& move : scripted_moves_) {
    const uint32_t wait = move.tick - start;
    (wait <= milliseconds ? due : later).push_back(move);
  }
  std::stable_sort(due.begin(), due.end(), [start](const ScriptedMove& a, const ScriptedMove& b) {
    return a.tick - start < b.tick - start;
  });
  for (const ScriptedMove& move : due) SetCursorPos(move.point);
  scripted_moves_ = std::move(later);
  tick_ = start + milliseconds;
}

void SimDesktop::Sleep(int milliseconds) {
  AdvanceClock(milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0u);
}

// --- Synthetic input -----------------------------------------------------------

bool SimDesktop::SendMouseMove(Point screen) {
  SimEvent event;
  event.kind = SimEvent::Kind::kMouseMove;
  event.tick = tick_;
  event.point = screen;
  events_.push_back(event);
  SetCursorPos(screen);
  return true;
}

bool SimDesktop::SendMouseButton(MouseButton button, bool down) {
  SimEvent event;
  event.kind = SimEvent::Kind::kMouseButton;
  event.tick = tick_;
  event.button = button;
  event.down = down;
  events_.push_back(event);
  return true;
}

bool SimDesktop::SendKey(KeyCode key, bool down) {
  SimEvent event;
  event.kind = SimEvent::Kind::kKey;
  event.tick = tick_;
  event.key = key;
  event.down = down;
  events_.push_back(event);
  return true;
}

std::vector<std::string> SimDesktop::EventStrings() const {
  std::vector<std::string> out;
  out.reserve(events_.size());
  for (const SimEvent& event : events_) out.push_back(ToString(event));
  return out;
}

}  // namespace velmora
