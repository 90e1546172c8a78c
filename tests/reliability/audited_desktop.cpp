#include "reliability/audited_desktop.h"

#include <sstream>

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

void AuditedDesktop::Before(const char* name) {
  ++calls_;
  call_names_.push_back(name);
  if (before_call_) before_call_(calls_);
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

std::vector<WindowId> AuditedDesktop::TopLevelWindows() {
  Before("TopLevelWindows");
  return DesktopWrapper::TopLevelWindows();
}
std::vector<WindowId> AuditedDesktop::ChildWindows(WindowId parent) {
  Before("ChildWindows");
  return DesktopWrapper::ChildWindows(parent);
}
WindowId AuditedDesktop::DesktopWindow() {
  Before("DesktopWindow");
  return DesktopWrapper::DesktopWindow();
}
WindowId AuditedDesktop::Parent(WindowId window) {
  Before("Parent");
  return DesktopWrapper::Parent(window);
}
bool AuditedDesktop::IsWindow(WindowId window) {
  Before("IsWindow");
  return DesktopWrapper::IsWindow(window);
}
bool AuditedDesktop::IsVisible(WindowId window) {
  Before("IsVisible");
  return DesktopWrapper::IsVisible(window);
}
bool AuditedDesktop::IsMinimized(WindowId window) {
  Before("IsMinimized");
  return DesktopWrapper::IsMinimized(window);
}
std::string AuditedDesktop::Title(WindowId window) {
  Before("Title");
  return DesktopWrapper::Title(window);
}
std::string AuditedDesktop::ClassName(WindowId window) {
  Before("ClassName");
  return DesktopWrapper::ClassName(window);
}
bool AuditedDesktop::GetWindowRect(WindowId window, Rect* rect) {
  Before("GetWindowRect");
  if (first_rect_call_ == 0) first_rect_call_ = calls_;
  return DesktopWrapper::GetWindowRect(window, rect);
}
WindowId AuditedDesktop::WindowFromPoint(Point screen) {
  Before("WindowFromPoint");
  return DesktopWrapper::WindowFromPoint(screen);
}
WindowId AuditedDesktop::ForegroundWindow() {
  Before("ForegroundWindow");
  last_front_call_ = calls_;
  first_rect_call_ = 0;
  return DesktopWrapper::ForegroundWindow();
}
bool AuditedDesktop::SetForegroundWindow(WindowId window) {
  Before("SetForegroundWindow");
  return DesktopWrapper::SetForegroundWindow(window);
}
bool AuditedDesktop::ResizeWindow(WindowId window, int width, int height) {
  Before("ResizeWindow");
  return DesktopWrapper::ResizeWindow(window, width, height);
}
bool AuditedDesktop::CaptureScreen(const Rect& inclusive, Image* out) {
  Before("CaptureScreen");
  return DesktopWrapper::CaptureScreen(inclusive, out);
}
Size AuditedDesktop::ScreenSize() {
  Before("ScreenSize");
  return DesktopWrapper::ScreenSize();
}
int AuditedDesktop::LogicalDpi() {
  Before("LogicalDpi");
  return DesktopWrapper::LogicalDpi();
}
Point AuditedDesktop::CursorPos() {
  Before("CursorPos");
  return DesktopWrapper::CursorPos();
}
bool AuditedDesktop::IsPhysicalButtonDown(MouseButton button) {
  Before("IsPhysicalButtonDown");
  last_button_call_ = calls_;
  return DesktopWrapper::IsPhysicalButtonDown(button);
}
bool AuditedDesktop::ButtonsSwapped() {
  Before("ButtonsSwapped");
  return DesktopWrapper::ButtonsSwapped();
}
void AuditedDesktop::SendMouseMove(Point screen) {
  Before("SendMouseMove");
  DesktopWrapper::SendMouseMove(screen);
}
void AuditedDesktop::SendMouseButton(MouseButton button, bool down) {
  Before("SendMouseButton");
  if (down) RecordPress();
  if (!down) first_rect_call_ = 0;
  DesktopWrapper::SendMouseButton(button, down);
}
void AuditedDesktop::SendKey(KeyCode key, bool down) {
  Before("SendKey");
  DesktopWrapper::SendKey(key, down);
}
uint32_t AuditedDesktop::TickCount() {
  Before("TickCount");
  return DesktopWrapper::TickCount();
}
void AuditedDesktop::Sleep(int milliseconds) {
  Before("Sleep");
  DesktopWrapper::Sleep(milliseconds);
}

}  // namespace velmora::testing
