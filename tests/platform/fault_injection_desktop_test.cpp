#include "support/fault_injection_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace velmora {
namespace {

using testing::FaultInjectionDesktop;
using InputKind = FaultInjectionDesktop::InputKind;

// Which calls got through to the desktop underneath: each is made once, and
// counts only when it answered yes and the simulated desktop saw it.
struct Reached {
  bool capture = false;
  bool foreground = false;
  bool input_available = false;
  bool move = false;
  bool button = false;
  bool key = false;
  friend bool operator==(const Reached&, const Reached&) = default;
};

std::ostream& operator<<(std::ostream& out, const Reached& r) {
  return out << "capture=" << r.capture << " foreground=" << r.foreground
             << " input_available=" << r.input_available << " move=" << r.move
             << " button=" << r.button << " key=" << r.key;
}

Reached Probe(FaultInjectionDesktop& faults, SimDesktop& sim, WindowId back) {
  Reached r;
  const int captures = sim.capture_count();
  Image out(2, 2);
  const bool captured = faults.CaptureScreen(Rect{0, 0, 9, 9}, &out);
  EXPECT_EQ(captured, !out.empty()) << "a failed capture leaves no picture";
  r.capture = captured && sim.capture_count() == captures + 1;

  const WindowId front = sim.TopLevelWindows().front();
  r.foreground = faults.SetForegroundWindow(back) && sim.ForegroundWindow() == back;
  sim.Activate(front);

  r.input_available = faults.InputAvailable();
  sim.ClearEvents();
  r.move = faults.SendMouseMove(Point{5, 6}) && sim.events().size() == 1;
  r.button = faults.SendMouseButton(MouseButton::kLeft, true) && sim.events().size() == 2;
  r.key = faults.SendKey(kKeyControl, true) && sim.events().size() == 3;
  return r;
}

TEST(FaultInjectionDesktopTest, EachSwitchBreaksItsOwnCallsUntilSwitchedOff) {
  struct Case {
    const char* name;
    std::function<void(FaultInjectionDesktop&, bool)> set;
    Reached while_on;
  };
  const Case cases[] = {
      {"capture fails",
       [](FaultInjectionDesktop& f, bool on) { f.SetCaptureFails(on); },
       {false, true, true, true, true, true}},
      {"foreground refused",
       [](FaultInjectionDesktop& f, bool on) { f.SetForegroundRefused(on); },
       {true, false, true, true, true, true}},
      {"input refused",
       [](FaultInjectionDesktop& f, bool on) { f.SetInputRefused(on); },
       {true, true, false, false, false, false}},
  };
  const Reached all{true, true, true, true, true, true};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop sim;
    const WindowId back = sim.AddWindow("Back", "back", Rect{0, 0, 100, 100});
    sim.Activate(sim.AddWindow("Front", "front", Rect{0, 0, 100, 100}));
    FaultInjectionDesktop faults(&sim);
    EXPECT_EQ(Probe(faults, sim, back), all);
    c.set(faults, true);
    EXPECT_EQ(Probe(faults, sim, back), c.while_on);
    c.set(faults, false);
    EXPECT_EQ(Probe(faults, sim, back), all);
  }
}

TEST(FaultInjectionDesktopTest, RefusesTheNthEventOfOneKindAndOptionallyTheRest) {
  struct Case {
    const char* name;
    InputKind kind;
    int nth;
    bool and_later;
    std::vector<std::string> delivered;
  };
  const Case cases[] = {
      {"second button event only",
       InputKind::kMouseButton,
       2,
       false,
       {"0 move 1,1", "0 left down", "0 key 0x11 down", "0 move 2,2", "0 key 0x11 up", "0 move 3,3",
        "0 right down", "0 key 0x30 down"}},
      {"second button event and later",
       InputKind::kMouseButton,
       2,
       true,
       {"0 move 1,1", "0 left down", "0 key 0x11 down", "0 move 2,2", "0 key 0x11 up", "0 move 3,3",
        "0 key 0x30 down"}},
      {"every move",
       InputKind::kMouseMove,
       1,
       true,
       {"0 left down", "0 key 0x11 down", "0 left up", "0 key 0x11 up", "0 right down",
        "0 key 0x30 down"}},
      {"third key only",
       InputKind::kKey,
       3,
       false,
       {"0 move 1,1", "0 left down", "0 key 0x11 down", "0 move 2,2", "0 left up", "0 key 0x11 up",
        "0 move 3,3", "0 right down"}},
      {"none (nth 0)",
       InputKind::kKey,
       0,
       true,
       {"0 move 1,1", "0 left down", "0 key 0x11 down", "0 move 2,2", "0 left up", "0 key 0x11 up",
        "0 move 3,3", "0 right down", "0 key 0x30 down"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimDesktop sim;
    FaultInjectionDesktop faults(&sim);
    faults.RefuseInputEvent(c.kind, c.nth, c.and_later);
    EXPECT_TRUE(faults.InputAvailable()) << "a refusal midway is not a missing input device";
    int refused = 0;
    refused += !faults.SendMouseMove(Point{1, 1});
    refused += !faults.SendMouseButton(MouseButton::kLeft, true);
    refused += !faults.SendKey(kKeyControl, true);
    refused += !faults.SendMouseMove(Point{2, 2});
    refused += !faults.SendMouseButton(MouseButton::kLeft, false);
    refused += !faults.SendKey(kKeyControl, false);
    refused += !faults.SendMouseMove(Point{3, 3});
    refused += !faults.SendMouseButton(MouseButton::kRight, true);
    refused += !faults.SendKey(kKeyDigit0, true);
    EXPECT_EQ(sim.EventStrings(), c.delivered);
    EXPECT_EQ(static_cast<size_t>(refused), 9 - c.delivered.size())
        << "every refused event answers false, every delivered one true";
  }
}

}  // namespace
}  // namespace velmora
