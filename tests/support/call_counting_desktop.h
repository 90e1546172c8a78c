// A desktop wrapper that counts the calls made through it by name
// ("TopLevelWindows", "CaptureScreen", ...), for tests that must show that a
// path did not enumerate, capture or click.
//
// Ownership: borrows the target, which must outlive it.
// Thread-safety: none.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/desktop_wrapper.h"

namespace velmora::testing {

class CallCountingDesktop : public DesktopWrapper {
 public:
  explicit CallCountingDesktop(Desktop* target) : DesktopWrapper(target) {}

  // How often the named Desktop call was made; 0 for a name never called.
  int Count(const std::string& call) const;
  int TotalCount() const;
  void ResetCounts() { counts_.clear(); }

  std::vector<WindowId> TopLevelWindows() override;
  std::vector<WindowId> ChildWindows(WindowId parent) override;
  WindowId DesktopWindow() override;
  WindowId Parent(WindowId window) override;
  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override;
  bool IsMinimized(WindowId window) override;
  std::string Title(WindowId window) override;
  std::string ClassName(WindowId window) override;
  bool GetWindowRect(WindowId window, Rect* rect) override;
  // Counted, then answered by the single calls, each counted as well.
  std::vector<WindowFacts> DescribeWindows(const std::vector<WindowId>& windows) override;
  WindowId WindowFromPoint(Point screen) override;
  WindowId ForegroundWindow() override;
  bool SetForegroundWindow(WindowId window) override;
  bool ResizeWindow(WindowId window, int width, int height) override;
  bool CaptureScreen(const Rect& inclusive, Image* out) override;
  Size ScreenSize() override;
  int LogicalDpi() override;
  double DrawingScale(WindowId window) override;
  Point CursorPos() override;
  bool IsPhysicalButtonDown(MouseButton button) override;
  bool ButtonsSwapped() override;
  bool InputAvailable() override;
  bool SendMouseMove(Point screen) override;
  bool SendMouseButton(MouseButton button, bool down) override;
  bool SendKey(KeyCode key, bool down) override;
  uint32_t TickCount() override;
  void Sleep(int milliseconds) override;
  bool ConnectionLost() override;

 protected:
  // Counts the call, then tells OnCall, before the call is forwarded.
  void Note(const char* call) {
    ++counts_[call];
    OnCall(call);
  }
  // Runs before each call is forwarded; wrappers that audit the calls
  // override it.
  virtual void OnCall(const char* /*call*/) {}

 private:
  std::map<std::string, int> counts_;
};

}  // namespace velmora::testing
