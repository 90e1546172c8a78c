// A desktop wrapper for fault injection and for checking where the program
// clicks. Before every call it tells a hook the call's running number, so a
// test can make the Nth call of a read or of a click sequence close, move,
// resize or cover the game window. At every synthetic button press it writes
// down what the simulated desktop looked like at that moment.
//
// Ownership: borrows the simulated desktop (and the target), which must
// outlive it.
// Thread-safety: none; user-interface thread only.
// Failure behaviour: as the simulated desktop; the hook may change it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "support/call_counting_desktop.h"

namespace velmora::testing {

// The desktop at the moment of one synthetic button press.
struct PressRecord {
  int call = 0;  // the running number of the press call
  // The checks the program made for this click: the last look at the
  // foreground window (made once per move code), and the first look at the
  // window's rectangle since the previous click (made for every click).
  int front_check_call = 0;
  int geometry_check_call = 0;
  // The last look at the user's mouse buttons (made once per move list).
  int button_check_call = 0;
  uint32_t tick = 0;           // the simulated clock
  Point cursor;                // where the press lands
  bool window_exists = false;  // the game window still exists
  Rect window;                 // its rectangle then (empty when gone)
  bool inside = false;         // the cursor lies within that rectangle
  bool on_top = false;         // the game window is the top-level window there
  bool in_front = false;       // the game window is the foreground window
  bool user_holds = false;     // the user holds the primary button
};

std::string ToString(const PressRecord& press);

class AuditedDesktop final : public CallCountingDesktop {
 public:
  explicit AuditedDesktop(SimDesktop& sim) : AuditedDesktop(sim, &sim) {}
  // Calls go to `target` (a wrapper over `sim`, say); the presses are audited
  // against `sim`.
  AuditedDesktop(SimDesktop& sim, Desktop* target) : CallCountingDesktop(target), sim_(sim) {}

  // The window whose presses are audited.
  void set_game_window(WindowId window) { game_window_ = window; }
  // Runs before each call with its number (1 for the first call after the
  // last ResetCalls).
  void set_before_call(std::function<void(int)> hook) { before_call_ = std::move(hook); }
  int calls() const { return calls_; }
  // The name of each call since the last ResetCalls, in order.
  const std::vector<std::string>& call_names() const { return call_names_; }
  void ResetCalls() {
    calls_ = 0;
    last_front_call_ = 0;
    first_rect_call_ = 0;
    last_button_call_ = 0;
    call_names_.clear();
  }

  const std::vector<PressRecord>& presses() const { return presses_; }
  void ClearPresses() { presses_.clear(); }

  bool SendMouseButton(MouseButton button, bool down) override;

 private:
  void OnCall(const char* name) override;
  void RecordPress();

  SimDesktop& sim_;
  WindowId game_window_ = kNoWindow;
  std::function<void(int)> before_call_;
  int calls_ = 0;
  int last_front_call_ = 0;
  int first_rect_call_ = 0;
  int last_button_call_ = 0;
  std::vector<PressRecord> presses_;
  std::vector<std::string> call_names_;
};

}  // namespace velmora::testing
