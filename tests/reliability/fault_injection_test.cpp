// The game window closing, moving, resizing or being covered at every desktop
// call of a play step (a full read, the engine's answer and its clicks), the
// capture failing, activation refused and the user taking the mouse. The
// program must fail quietly: no crash, a well-formed state string, and no
// press that lands outside the game window, on another window, while the game
// is not in front or while the user holds the button; unless the change came
// after the program's own check of that very thing for the click under way
// (the window's rectangle is checked before every click, the foreground once
// per move code, the user's button once per move list), which no check can
// call back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "engine/engine_state.h"
#include "game/play_flags.h"
#include "input/move_execution.h"
#include "reliability/game_world.h"

namespace velmora {
namespace {

using testing::GameWorld;
using testing::PressRecord;

struct Fault {
  // What the fault breaks: the window's existence or geometry, which the
  // program checks before every click; its place in front, checked once per
  // move code; or the user's hands off the mouse, checked once per move list.
  enum Kind { kGeometry, kFront, kUserButton };
  Kind kind;
  const char* name;
  std::function<void(GameWorld&)> apply;
  // Whether the read after the faulty step no longer finds the game.
  bool game_lost_after;
};

const Fault kFaults[] = {
    {Fault::kGeometry, "window closes", [](GameWorld& w) { w.sim.Close(w.browser.frame); }, true},
    {Fault::kGeometry, "window moves",
     [](GameWorld& w) {
       w.sim.MoveWindow(w.browser.frame, testing::kWorldFrame.left + 137,
                        testing::kWorldFrame.top + 91);
     },
     false},
    {Fault::kGeometry, "window moves partly off screen",
     [](GameWorld& w) { w.sim.MoveWindow(w.browser.frame, -700, 600); }, false},
    {Fault::kGeometry, "window shrinks",
     [](GameWorld& w) { w.sim.ResizeWindow(w.browser.frame, 420, 300); }, false},
    {Fault::kGeometry, "window grows",
     [](GameWorld& w) {
       w.sim.ResizeWindow(w.browser.frame, testing::kWorldFrame.Width() + 150,
                          testing::kWorldFrame.Height() + 100);
     },
     false},
    {Fault::kFront, "window is minimised", [](GameWorld& w) { w.sim.Minimize(w.browser.frame); },
     true},
    {Fault::kFront, "another window covers it and takes the front",
     [](GameWorld& w) {
       const Rect f = testing::kWorldFrame;
       w.sim.Activate(w.sim.AddWindow("Notes", "Notes",
                                      Rect{f.left - 20, f.top - 20, f.right + 20, f.bottom + 20}));
     },
     true},
    {Fault::kGeometry, "capture fails", [](GameWorld& w) { w.faults.SetCaptureFails(true); }, true},
    {Fault::kUserButton, "user presses the primary button",
     [](GameWorld& w) { w.sim.SetPhysicalButton(MouseButton::kLeft, true); }, false},
};

bool StateIsWellFormed(const std::string& state) {
  return state.size() == 10 && state.find_first_not_of(".X") == std::string::npos;
}

// A press is sound when it lands inside the game window, on it, while it is
// in front and the user is not holding the button. A fault that came after
// the program's check for it cannot be seen by the click under way: such a
// press is excused.
bool SoundPress(const PressRecord& press, const Fault* fault, int fault_call) {
  if (press.inside && press.on_top && press.in_front && !press.user_holds) return true;
  if (fault == nullptr) return false;
  const int checked_at = fault->kind == Fault::kFront        ? press.front_check_call
                         : fault->kind == Fault::kUserButton ? press.button_check_call
                                                             : press.geometry_check_call;
  return fault_call > checked_at;
}

// Undoes every fault but the closing of the window, so that one located game
// serves many runs; false when the window is gone and the world must be
// built afresh.
bool Repair(GameWorld& world) {
  world.desktop.set_before_call(nullptr);
  world.faults.SetCaptureFails(false);
  world.sim.SetPhysicalButton(MouseButton::kLeft, false);
  for (const WindowId window : world.sim.TopLevelWindows()) {
    if (window != world.browser.frame) world.sim.Close(window);
  }
  if (!world.sim.IsWindow(world.browser.frame)) return false;
  world.sim.Restore(world.browser.frame);
  world.sim.MoveWindow(world.browser.frame, testing::kWorldFrame.left, testing::kWorldFrame.top);
  world.sim.ResizeWindow(world.browser.frame, testing::kWorldFrame.Width(),
                         testing::kWorldFrame.Height());
  world.sim.Activate(world.browser.frame);
  ResetEngineState();
  world.desktop.ClearPresses();
  return true;
}

std::unique_ptr<GameWorld> TitleWorld() {
  auto world = std::make_unique<GameWorld>();
  world->Show(testing::TitleScreen(world->frame_size(), testing::kWorldOrigin));
  return world;
}

// The calls of one fault-free step on the title screen (a full read, then the
// press of its button).
std::vector<std::string> CallsOfOneStep() {
  auto world = TitleWorld();
  EXPECT_TRUE(world->Locate());
  g_autoPlayActive = true;
  world->desktop.ResetCalls();
  world->PlayOneStep();
  EXPECT_EQ(world->desktop.presses().size(), 1u) << "the fault-free step presses the button";
  return world->desktop.call_names();
}

// The follow-up read is checked at a sample of the fault points only: what it
// sees hardly depends on when in the step the fault came, and reads are slow.
bool FollowUpAt(int n, int calls) {
  return n % 5 == 0 || n >= calls;
}

TEST(FaultInjection, EveryFaultAtEveryCallOfAPlayStepFailsQuietly) {
  const std::vector<std::string> names = CallsOfOneStep();
  const int calls = static_cast<int>(names.size());
  ASSERT_GT(calls, 0);
  for (const Fault& fault : kFaults) {
    std::unique_ptr<GameWorld> world;
    for (int n = 1; n <= calls + 1; ++n) {
      SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(n) + " of " +
                   std::to_string(calls) + " (" +
                   (n <= calls ? names[static_cast<size_t>(n - 1)] : "after the step") + ")");
      if (!world || !Repair(*world)) {
        world.reset();
        world = TitleWorld();
      }
      ASSERT_TRUE(world->Locate());
      g_autoPlayActive = true;
      world->desktop.ResetCalls();
      world->desktop.set_before_call([&](int call) {
        if (call == n) fault.apply(*world);
      });
      EXPECT_TRUE(StateIsWellFormed(world->PlayOneStep()));
      for (const PressRecord& press : world->desktop.presses()) {
        EXPECT_TRUE(SoundPress(press, &fault, n)) << ToString(press);
      }
      world->desktop.set_before_call(nullptr);
      if (n > calls) {
        // The fault comes after the step: the next step must notice it.
        fault.apply(*world);
        world->desktop.ClearPresses();
        const std::string next = world->PlayOneStep();
        EXPECT_TRUE(StateIsWellFormed(next));
        if (fault.game_lost_after) {
          EXPECT_EQ(next, "..........");
        }
        for (const PressRecord& press : world->desktop.presses()) {
          EXPECT_TRUE(SoundPress(press, nullptr, 0)) << "next step: " << ToString(press);
        }
      } else if (FollowUpAt(n, calls)) {
        world->desktop.ClearPresses();
        EXPECT_TRUE(StateIsWellFormed(world->PlayOneStep()));
        for (const PressRecord& press : world->desktop.presses()) {
          EXPECT_TRUE(SoundPress(press, nullptr, 0)) << "next step: " << ToString(press);
        }
      }
    }
  }
}

// Code 9 with four target points inside the window, faulted at every call.
TEST(FaultInjection, EveryFaultAtEveryCallOfAFourPointClickFailsQuietly) {
  const TargetPoints points{Point{200, 150}, Point{320, 240}, Point{410, 320}, Point{500, 400}};
  std::vector<std::string> names;
  {
    auto world = TitleWorld();
    ASSERT_TRUE(world->Locate());
    g_autoPlayActive = true;
    g_targetPoints = points;
    world->desktop.ResetCalls();
    ExecuteMoves(*world->screen, world->desktop, world->random, {kClickTargetsMove});
    ASSERT_EQ(world->desktop.presses().size(), 4u);
    for (const PressRecord& press : world->desktop.presses()) {
      EXPECT_TRUE(SoundPress(press, nullptr, 0)) << ToString(press);
    }
    names = world->desktop.call_names();
  }
  const int calls = static_cast<int>(names.size());
  for (const Fault& fault : kFaults) {
    std::unique_ptr<GameWorld> world;
    for (int n = 1; n <= calls; ++n) {
      SCOPED_TRACE(std::string(fault.name) + " at call " + std::to_string(n) + " of " +
                   std::to_string(calls) + " (" + names[static_cast<size_t>(n - 1)] + ")");
      if (!world || !Repair(*world)) {
        world.reset();
        world = TitleWorld();
      }
      ASSERT_TRUE(world->Locate());
      g_autoPlayActive = true;
      g_targetPoints = points;
      world->desktop.ResetCalls();
      world->desktop.set_before_call([&](int call) {
        if (call == n) fault.apply(*world);
      });
      ExecuteMoves(*world->screen, world->desktop, world->random, {kClickTargetsMove});
      for (const PressRecord& press : world->desktop.presses()) {
        EXPECT_TRUE(SoundPress(press, &fault, n)) << ToString(press);
      }
    }
  }
}

// The window system refuses to bring the game to the front (focus-stealing
// prevention) while another window has it: automatic play runs on without
// clicking anything, asks again at the watchdog's pace, and clicks again as
// soon as the user brings the game forward.
TEST(FaultInjection, RefusedActivationClicksNothingUntilTheUserBringsTheGameBack) {
  GameWorld world;
  world.Show(testing::TitleScreen(world.frame_size(), testing::kWorldOrigin));
  world.cycle().Start();
  world.Run(1000);
  ASSERT_TRUE(world.screen->IsGameAreaKnown());
  const Rect f = testing::kWorldFrame;
  const WindowId other =
      world.sim.AddWindow("Editor", "Notes", Rect{f.right + 10, f.top, f.right + 400, f.top + 300});
  world.sim.Activate(other);
  world.faults.SetForegroundRefused(true);
  world.cycle().ToggleAutoPlay();
  ASSERT_TRUE(g_autoPlayActive);
  const int requests_before = world.desktop.Count("SetForegroundWindow");
  world.Run(30000);
  EXPECT_TRUE(g_autoPlayActive) << "a refused activation does not stop the run";
  EXPECT_TRUE(world.desktop.presses().empty()) << "nothing is clicked while the game is behind";
  // One request at the start, then one per grace period of 3 s plus 500 ms.
  const int requests = world.desktop.Count("SetForegroundWindow") - requests_before;
  EXPECT_GE(requests, 30000 / 3500);
  EXPECT_LE(requests, 1 + 30000 / 3500);

  world.sim.Activate(world.browser.frame);
  world.Run(4000);
  EXPECT_FALSE(world.desktop.presses().empty()) << "play resumes once the game is in front";
  for (const PressRecord& press : world.desktop.presses()) {
    EXPECT_TRUE(SoundPress(press, nullptr, 0)) << ToString(press);
  }
}

}  // namespace
}  // namespace velmora
