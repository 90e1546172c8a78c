// One browser window with the game on the simulated desktop, seen by the
// program through an AuditedDesktop over a FaultInjectionDesktop, with the screen reader, the
// engine and the play cycle's collaborators around it. Resets the process-wide state of every layer
// on construction and on destruction.
//
// Ownership: owns everything it builds. Thread-safety: one thread (the engine's
// worker is always waited for before its results are used).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/fake_timers.h"
#include "app/play_cycle.h"
#include "app/play_view.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "platform/sim/sim_desktop.h"
#include "reliability/audited_desktop.h"
#include "support/fault_injection_desktop.h"
#include "support/process_state_guard.h"
#include "support/sim_scene.h"
#include "util/random_source.h"

namespace velmora::testing {

// The main window as far as the play cycle needs it; keeps the status texts.
class QuietView final : public PlayView {
 public:
  void SetStatusText(int index, const std::string& text) override { status[index] = text; }
  void ShowAutoPlayState(bool) override {}
  void ShowExpandedState(bool) override {}
  void ApplyCollapsedLayout(bool, int) override {}
  void SetShowHintEnabled(bool) override {}
  void SetDisplayState(const std::string&) override {}
  void SetDisplayMoves(const std::vector<int32_t>&) override {}
  bool IsBugReportOpen() override { return false; }
  bool IsAutoPlayButtonAt(Point) override { return false; }
  WindowId OwnWindow() override { return kNoWindow; }
  void MoveWindowTo(Point) override {}

  std::string status[6];
};

inline constexpr Size kWorldScreen{1600, 1000};
inline constexpr Rect kWorldFrame{100, 50, 820, 610};
inline constexpr Point kWorldOrigin{170, 40};

class GameWorld {
 public:
  explicit GameWorld(const Rect& frame = kWorldFrame, uint32_t start_tick = 1000,
                     uint32_t seed = 7);
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  Size frame_size() const { return Size{frame_.Width(), frame_.Height()}; }
  // Shows the picture in the browser window (drawn from its top-left corner).
  void Show(const Image& page);
  // Reads until the game area is located; false after `reads` reads without.
  bool Locate(int reads = 8);
  // One automatic-play step without the timers: read, ask the engine (waiting
  // for its worker), click. Returns the state read.
  std::string PlayOneStep();

  // The play cycle on the fake clock.
  PlayCycle& cycle();
  FakeTimers& timers();
  void Run(uint64_t ms);

  SimDesktop sim;
  BrowserWindow browser;
  // The switches for failing captures, refused activation and refused input.
  FaultInjectionDesktop faults{&sim};
  AuditedDesktop desktop{sim, &faults};
  SeededRandom random;
  std::unique_ptr<GameScreen> screen;
  std::unique_ptr<Engine> engine;
  QuietView view;

 private:
  Rect frame_;
  std::unique_ptr<FakeTimers> timers_;
  std::unique_ptr<PlayCycle> cycle_;
};

}  // namespace velmora::testing
