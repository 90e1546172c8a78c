#include "support/fault_injection_desktop.h"

namespace velmora::testing {

void FaultInjectionDesktop::RefuseInputEvent(InputKind kind, int nth, bool and_later) {
  refusals_[static_cast<size_t>(kind)] = EventRefusal{nth, and_later, 0};
}

bool FaultInjectionDesktop::Refuses(InputKind kind) {
  if (input_refused_) return true;
  EventRefusal& refusal = refusals_[static_cast<size_t>(kind)];
  if (refusal.nth <= 0) return false;
  ++refusal.seen;
  return refusal.seen == refusal.nth || (refusal.and_later && refusal.seen > refusal.nth);
}

bool FaultInjectionDesktop::SetForegroundWindow(WindowId window) {
  if (foreground_refused_) return false;
  return DesktopWrapper::SetForegroundWindow(window);
}

bool FaultInjectionDesktop::CaptureScreen(const Rect& inclusive, Image* out) {
  if (capture_fails_) {
    *out = Image();
    return false;
  }
  return DesktopWrapper::CaptureScreen(inclusive, out);
}

bool FaultInjectionDesktop::InputAvailable() {
  return !input_refused_ && DesktopWrapper::InputAvailable();
}

bool FaultInjectionDesktop::SendMouseMove(Point screen) {
  if (Refuses(InputKind::kMouseMove)) return false;
  return DesktopWrapper::SendMouseMove(screen);
}

bool FaultInjectionDesktop::SendMouseButton(MouseButton button, bool down) {
  if (Refuses(InputKind::kMouseButton)) return false;
  return DesktopWrapper::SendMouseButton(button, down);
}

bool FaultInjectionDesktop::SendKey(KeyCode key, bool down) {
  if (Refuses(InputKind::kKey)) return false;
  return DesktopWrapper::SendKey(key, down);
}

}  // namespace velmora::testing
