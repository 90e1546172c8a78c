// A desktop that forwards every call to another one. Tests derive from it and
// override only the calls they want to break (a window that vanishes, a
// capture that fails, an activation that is refused); everything else reaches
// the target unchanged.
//
// Ownership: the target is borrowed and must outlive the wrapper.
// Thread-safety: as the target.
// Failure behaviour: as the target.
#pragma once

#include <string>
#include <vector>

#include "platform/desktop.h"

namespace velmora {

class DesktopWrapper : public Desktop {
 public:
  explicit DesktopWrapper(Desktop* target) : target_(target) {}

  Desktop* target() const { return target_; }

  std::vector<WindowId> TopLevelWindows() override { return target_->TopLevelWindows(); }
  std::vector<WindowId> ChildWindows(WindowId parent) override {
    return target_->ChildWindows(parent);
  }
  WindowId DesktopWindow() override { return target_->DesktopWindow(); }
  WindowId Parent(WindowId window) override { return target_->Parent(window); }

  bool IsWindow(WindowId window) override { return target_->IsWindow(window); }
  bool IsVisible(WindowId window) override { return target_->IsVisible(window); }
  bool IsMinimized(WindowId window) override { return target_->IsMinimized(window); }
  std::string Title(WindowId window) override { return target_->Title(window); }
  std::string ClassName(WindowId window) override { return target_->ClassName(window); }
  bool GetWindowRect(WindowId window, Rect* rect) override {
    return target_->GetWindowRect(window, rect);
  }
  WindowId WindowFromPoint(Point screen) override { return target_->WindowFromPoint(screen); }

  WindowId ForegroundWindow() override { return target_->ForegroundWindow(); }
  bool SetForegroundWindow(WindowId window) override {
    return target_->SetForegroundWindow(window);
  }
  bool ResizeWindow(WindowId window, int width, int height) override {
    return target_->ResizeWindow(window, width, height);
  }

  bool CaptureScreen(const Rect& inclusive, Image* out) override {
    return target_->CaptureScreen(inclusive, out);
  }
  // CaptureScreenAgain is not forwarded: its default goes through
  // CaptureScreen, so a wrapper that breaks captures breaks these too.
  Size ScreenSize() override { return target_->ScreenSize(); }
  int LogicalDpi() override { return target_->LogicalDpi(); }
  double DrawingScale(WindowId window) override { return target_->DrawingScale(window); }

  Point CursorPos() override { return target_->CursorPos(); }
  bool IsPhysicalButtonDown(MouseButton button) override {
    return target_->IsPhysicalButtonDown(button);
  }
  bool ButtonsSwapped() override { return target_->ButtonsSwapped(); }
  bool InputAvailable() override { return target_->InputAvailable(); }
  bool SendMouseMove(Point screen) override { return target_->SendMouseMove(screen); }
  bool SendMouseButton(MouseButton button, bool down) override {
    return target_->SendMouseButton(button, down);
  }
  bool SendKey(KeyCode key, bool down) override { return target_->SendKey(key, down); }

  uint32_t TickCount() override { return target_->TickCount(); }
  void Sleep(int milliseconds) override { target_->Sleep(milliseconds); }

  bool ConnectionLost() override { return target_->ConnectionLost(); }

 private:
  Desktop* target_;
};

}  // namespace velmora
