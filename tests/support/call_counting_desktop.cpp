#include "support/call_counting_desktop.h"

namespace velmora::testing {

int CallCountingDesktop::Count(const std::string& call) const {
  auto it = counts_.find(call);
  return it == counts_.end() ? 0 : it->second;
}

int CallCountingDesktop::TotalCount() const {
  int total = 0;
  for (const auto& [call, count] : counts_) total += count;
  return total;
}

std::vector<WindowId> CallCountingDesktop::TopLevelWindows() {
  Note("TopLevelWindows");
  return DesktopWrapper::TopLevelWindows();
}
std::vector<WindowId> CallCountingDesktop::ChildWindows(WindowId parent) {
  Note("ChildWindows");
  return DesktopWrapper::ChildWindows(parent);
}
WindowId CallCountingDesktop::DesktopWindow() {
  Note("DesktopWindow");
  return DesktopWrapper::DesktopWindow();
}
WindowId CallCountingDesktop::Parent(WindowId window) {
  Note("Parent");
  return DesktopWrapper::Parent(window);
}
bool CallCountingDesktop::IsWindow(WindowId window) {
  Note("IsWindow");
  return DesktopWrapper::IsWindow(window);
}
bool CallCountingDesktop::IsVisible(WindowId window) {
  Note("IsVisible");
  return DesktopWrapper::IsVisible(window);
}
bool CallCountingDesktop::IsMinimized(WindowId window) {
  Note("IsMinimized");
  return DesktopWrapper::IsMinimized(window);
}
std::string CallCountingDesktop::Title(WindowId window) {
  Note("Title");
  return DesktopWrapper::Title(window);
}
std::vector<WindowFacts> CallCountingDesktop::DescribeWindows(
    const std::vector<WindowId>& windows) {
  Note("DescribeWindows");
  return Desktop::DescribeWindows(windows);
}
std::string CallCountingDesktop::ClassName(WindowId window) {
  Note("ClassName");
  return DesktopWrapper::ClassName(window);
}
bool CallCountingDesktop::GetWindowRect(WindowId window, Rect* rect) {
  Note("GetWindowRect");
  return DesktopWrapper::GetWindowRect(window, rect);
}
WindowId CallCountingDesktop::WindowFromPoint(Point screen) {
  Note("WindowFromPoint");
  return DesktopWrapper::WindowFromPoint(screen);
}
WindowId CallCountingDesktop::ForegroundWindow() {
  Note("ForegroundWindow");
  return DesktopWrapper::ForegroundWindow();
}
bool CallCountingDesktop::SetForegroundWindow(WindowId window) {
  Note("SetForegroundWindow");
  return DesktopWrapper::SetForegroundWindow(window);
}
bool CallCountingDesktop::ResizeWindow(WindowId window, int width, int height) {
  Note("ResizeWindow");
  return DesktopWrapper::ResizeWindow(window, width, height);
}
bool CallCountingDesktop::CaptureScreen(const Rect& inclusive, Image* out) {
  Note("CaptureScreen");
  return DesktopWrapper::CaptureScreen(inclusive, out);
}
Size CallCountingDesktop::ScreenSize() {
  Note("ScreenSize");
  return DesktopWrapper::ScreenSize();
}
int CallCountingDesktop::LogicalDpi() {
  Note("LogicalDpi");
  return DesktopWrapper::LogicalDpi();
}
double CallCountingDesktop::DrawingScale(WindowId window) {
  Note("DrawingScale");
  return DesktopWrapper::DrawingScale(window);
}
Point CallCountingDesktop::CursorPos() {
  Note("CursorPos");
  return DesktopWrapper::CursorPos();
}
bool CallCountingDesktop::IsPhysicalButtonDown(MouseButton button) {
  Note("IsPhysicalButtonDown");
  return DesktopWrapper::IsPhysicalButtonDown(button);
}
bool CallCountingDesktop::ButtonsSwapped() {
  Note("ButtonsSwapped");
  return DesktopWrapper::ButtonsSwapped();
}
bool CallCountingDesktop::SendMouseMove(Point screen) {
  Note("SendMouseMove");
  return DesktopWrapper::SendMouseMove(screen);
}
bool CallCountingDesktop::SendMouseButton(MouseButton button, bool down) {
  Note("SendMouseButton");
  return DesktopWrapper::SendMouseButton(button, down);
}
bool CallCountingDesktop::SendKey(KeyCode key, bool down) {
  Note("SendKey");
  return DesktopWrapper::SendKey(key, down);
}
uint32_t CallCountingDesktop::TickCount() {
  Note("TickCount");
  return DesktopWrapper::TickCount();
}
void CallCountingDesktop::Sleep(int milliseconds) {
  Note("Sleep");
  DesktopWrapper::Sleep(milliseconds);
}
bool CallCountingDesktop::InputAvailable() {
  Note("InputAvailable");
  return DesktopWrapper::InputAvailable();
}
bool CallCountingDesktop::ConnectionLost() {
  Note("ConnectionLost");
  return DesktopWrapper::ConnectionLost();
}

}  // namespace velmora::testing
