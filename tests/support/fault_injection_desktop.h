// A desktop that breaks chosen calls of another one, as a fault-injection
// environment does for files: a capture that fails, an activation the window
// system refuses, and synthetic input it does not take (none at all, as on an
// X server without XTEST, or from the n-th event of a kind on, as a window
// system that stops taking it midway). Every other call reaches the target
// unchanged, so the fake underneath stays a plain fake.
//
// Ownership: borrows the target, which must outlive it.
// Thread-safety: none; one thread only.
// Failure behaviour: a broken call fails as the Desktop interface says a
// failing call does (false, an empty picture) and never reaches the target.
#pragma once

#include <array>

#include "platform/desktop_wrapper.h"

namespace velmora::testing {

class FaultInjectionDesktop : public DesktopWrapper {
 public:
  enum class InputKind { kMouseMove, kMouseButton, kKey };

  explicit FaultInjectionDesktop(Desktop* target) : DesktopWrapper(target) {}

  // While on, CaptureScreen fails.
  void SetCaptureFails(bool fails) { capture_fails_ = fails; }
  // While on, every SetForegroundWindow request is refused, as a window
  // system that prevents focus stealing does.
  void SetForegroundRefused(bool refused) { foreground_refused_ = refused; }
  // While on, the desktop offers no synthetic input: InputAvailable() is
  // false and every Send* call fails.
  void SetInputRefused(bool refused) { input_refused_ = refused; }
  // Refuses the `nth` event of `kind` sent from now on (counting from 1) and,
  // with `and_later`, every later one of that kind; InputAvailable() stays
  // true. `nth` 0 lets every event of the kind through again.
  void RefuseInputEvent(InputKind kind, int nth, bool and_later);

  bool SetForegroundWindow(WindowId window) override;
  bool CaptureScreen(const Rect& inclusive, Image* out) override;
  bool InputAvailable() override;
  bool SendMouseMove(Point screen) override;
  bool SendMouseButton(MouseButton button, bool down) override;
  bool SendKey(KeyCode key, bool down) override;

 private:
  struct EventRefusal {
    int nth = 0;  // 0: none refused
    bool and_later = false;
    int seen = 0;
  };

  // Counts the event and says whether it is refused.
  bool Refuses(InputKind kind);

  bool capture_fails_ = false;
  bool foreground_refused_ = false;
  bool input_refused_ = false;
  std::array<EventRefusal, 3> refusals_{};
};

}  // namespace velmora::testing
