// The tick count runs past 2^32 ms (every 49.7 days) in the middle of a
// timed wait: the hold-to-stop test, the page-zoom reset three seconds after a
// window is first seen, and Play Hint's three seconds of patience must all
// measure the same three seconds as anywhere else on the clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/game_scenes.h"
#include "game/play_flags.h"
#include "platform/desktop.h"
#include "reliability/game_world.h"

namespace velmora {
namespace {

using testing::GameWorld;

constexpr uint32_t kWrap = 0;  // the tick after 0xFFFFFFFF
constexpr uint32_t kStepMs = 1505;

// Milliseconds from `from` to the clock now, across the wrap.
uint32_t Since(GameWorld& world, uint32_t from) {
  return world.sim.TickCount() - from;
}

// Runs the cycle in 50 ms slices until `done` or `limit_ms`; the elapsed time
// from `from` when `done` first held, or UINT32_MAX.
template <typename Done>
uint32_t RunUntil(GameWorld& world, uint32_t from, uint32_t limit_ms, Done done) {
  while (Since(world, from) < limit_ms) {
    world.Run(50);
    if (done()) return Since(world, from);
  }
  return UINT32_MAX;
}

// Each case starts the clock so that the wait begins `before_wrap` ms before
// the wrap; 0 is the control case far from it.
struct WrapCase {
  const char* name;
  uint32_t before_wrap;
};
const WrapCase kWrapCases[] = {
    {"far from the wrap", 0},
    {"wrap 1 ms into the wait", 1},
    {"wrap 1000 ms into the wait", 1000},
    {"wrap 2999 ms into the wait", 2999},
};

uint32_t WaitStart(const WrapCase& c) {
  return c.before_wrap == 0 ? 50000u : kWrap - c.before_wrap;
}

TEST(TickWrap, HoldToStopMeasuresThreeSecondsAcrossTheWrap) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    const uint32_t hold_from = WaitStart(c);
    // Start-up, location and the start of automatic play take 2000 ms.
    GameWorld world(testing::kWorldFrame, hold_from - 2000);
    world.Show(testing::EmptyBoard(world.frame_size(), testing::kWorldOrigin));
    world.cycle().Start();
    world.Run(1000);
    ASSERT_TRUE(world.screen->IsGameAreaKnown());
    world.cycle().ToggleAutoPlay();
    ASSERT_TRUE(g_autoPlayActive);
    world.Run(1000);
    ASSERT_EQ(world.sim.TickCount(), hold_from);
    world.sim.SetCursorPos(Point{400, 300});
    world.sim.HoldButton(MouseButton::kLeft, hold_from, hold_from + 20000);

    const uint32_t stopped = RunUntil(world, hold_from, 10000, [] { return !g_autoPlayActive; });
    EXPECT_GE(stopped, 3000u) << "not before three seconds of holding";
    EXPECT_LE(stopped, 3000u + kStepMs) << "at the first step tick after three seconds";
  }
}

TEST(TickWrap, ZoomResetComesThreeSecondsAfterTheWindowIsFirstSeen) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    const uint32_t first_seen = WaitStart(c);
    GameWorld world(testing::kWorldFrame, first_seen);
    world.Show(testing::TitleScreen(world.frame_size(), testing::kWorldOrigin));
    world.sim.ClearEvents();
    uint32_t chord_at = UINT32_MAX;
    int chords = 0;
    for (int read = 0; read < 12; ++read) {
      world.screen->ReadScreen();
      for (const SimEvent& e : world.sim.events()) {
        if (e.kind == SimEvent::Kind::kKey && e.key == kKeyDigit0 && e.down) {
          ++chords;
          chord_at = e.tick - first_seen;
        }
      }
      world.sim.ClearEvents();
      world.sim.AdvanceClock(500);
    }
    EXPECT_EQ(chords, 1) << "one zoom reset per new window";
    EXPECT_EQ(chord_at, 3000u) << "at the first read three seconds after the window was seen";
  }
}

TEST(TickWrap, PlayHintWithoutAMoveGivesUpAfterThreeSecondsAcrossTheWrap) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    const uint32_t started = WaitStart(c);
    GameWorld world(testing::kWorldFrame, started - 1000);
    world.Show(testing::EmptyBoard(world.frame_size(), testing::kWorldOrigin));
    world.cycle().Start();
    world.Run(1000);
    ASSERT_EQ(world.sim.TickCount(), started);
    ASSERT_TRUE(world.screen->IsGameAreaKnown());
    world.cycle().PlayHint();
    ASSERT_TRUE(g_autoPlayActive);
    const uint32_t stopped = RunUntil(world, started, 10000, [] { return !g_autoPlayActive; });
    EXPECT_GE(stopped, 3000u);
    EXPECT_LE(stopped, 3000u + kStepMs);
    EXPECT_TRUE(world.desktop.presses().empty());
  }
}

}  // namespace
}  // namespace velmora
