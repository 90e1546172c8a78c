// A desktop that can be looked at but not touched: input, activation and
// resizing are refused (they return false and never reach the window
// system), everything else is forwarded. `velmora-cli probe` runs the
// assistant's own search and reader on it, so a look at the user's desktop
// never presses a key in their browser or moves their windows.
//
// Ownership: the target is borrowed and must outlive the wrapper.
// Thread-safety and failure behaviour: as the target.
#pragma once

#include "platform/desktop_wrapper.h"

namespace velmora::cli {

class LookOnlyDesktop : public DesktopWrapper {
 public:
  using DesktopWrapper::DesktopWrapper;

  bool SetForegroundWindow(WindowId) override { return false; }
  bool ResizeWindow(WindowId, int, int) override { return false; }
  bool InputAvailable() override { return false; }
  bool SendMouseMove(Point) override { return false; }
  bool SendMouseButton(MouseButton, bool) override { return false; }
  bool SendKey(KeyCode, bool) override { return false; }
};

}  // namespace velmora::cli
