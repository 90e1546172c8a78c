// The desktop of a Windows session: the top-level windows in z-order, GDI
// screen copies and SendInput. Titles and class names are read with the
// wide calls and handed on as UTF-8.
//
// Ownership: owns nothing; window ids are HWND values.
// Thread-safety: call it from the user-interface thread, like every desktop.
// Failure behaviour: no call ends the program. A window that is gone reads as
// invisible, untitled, classless and zero-sized; a refused request (an
// activation Windows does not allow, input it does not take) returns false.
// There is no connection to lose.
//
// Rectangles, captures and cursor positions are physical pixels only when the
// process is DPI-aware; the executables declare that in their manifest, and
// CreateDesktop asks for it again where the manifest was not honoured.
#pragma once

#include "platform/desktop.h"

namespace velmora::win32 {

class Win32Desktop final : public Desktop {
 public:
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
};

}  // namespace velmora::win32
