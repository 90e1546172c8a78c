#include "reliability/audited_desktop.h"

#include <sstream>
#include <string_view>

namespace velmora::testing {

std::string ToString(const PressRecord& p) {
  std::ostringstream out;
  out << "press at call " << p.call << ", tick " << p.tick << ", cursor (" << p.cursor.x << ", "
      << p.cursor.y << ")";
  if (p.window_exists) {
    out << ", window (" << p.window.left << ", " << p.window.top << ", " << p.window.right << ", "
        << p.window.bottom << ")";
  } else {
    out << ", window gone";
  }
  out << (p.inside ? ", inside" : ", OUTSIDE") << (p.on_top ? ", on top" : ", covered")
      << (p.in_front ? ", in front" : ", not in front")
      << (p.user_holds ? ", user holds the button" : "");
  return out.str();
}

void AuditedDesktop::OnCall(const char* name) {
  ++calls_;
  call_names_.push_back(name);
  if (before_call_) before_call_(calls_);
  const std::string_view call(name);
  if (call == "GetWindowRect") {
    if (first_rect_call_ == 0) first_rect_call_ = calls_;
  } else if (call == "ForegroundWindow") {
    last_front_call_ = calls_;
    first_rect_call_ = 0;
  } else if (call == "IsPhysicalButtonDown") {
    last_button_call_ = calls_;
  }
}

void AuditedDesktop::RecordPress() {
  PressRecord p;
  p.call = calls_;
  p.front_check_call = last_front_call_;
  p.geometry_check_call = first_rect_call_;
  p.button_check_call = last_button_call_;
  p.tick = sim_.TickCount();
  p.cursor = sim_.CursorPos();
  p.window_exists = sim_.IsWindow(game_window_) && sim_.GetWindowRect(game_window_, &p.window);
  // Right and bottom are exclusive here, as the desktop reports them.
  p.inside = p.window_exists && p.cursor.x >= p.window.left && p.cursor.x < p.window.right &&
             p.cursor.y >= p.window.top && p.cursor.y < p.window.bottom;
  WindowId hit = sim_.WindowFromPoint(p.cursor);
  while (hit != kNoWindow && sim_.Parent(hit) != sim_.DesktopWindow()) hit = sim_.Parent(hit);
  p.on_top = hit != kNoWindow && hit == game_window_;
  p.in_front = game_window_ != kNoWindow && sim_.ForegroundWindow() == game_window_;
  const MouseButton primary = sim_.ButtonsSwapped() ? MouseButton::kRight : MouseButton::kLeft;
  p.user_holds = sim_.IsPhysicalButtonDown(primary);
  presses_.push_back(p);
}

bool AuditedDesktop::SendMouseButton(MouseButton button, bool down) {
  Note("SendMouseButton");
  if (down) {
    RecordPress();
  } else {
    first_rect_call_ = 0;
  }
  return DesktopWrapper::SendMouseButton(button, down);
}

}  // namespace velmora::testing
