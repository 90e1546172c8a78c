// One decision of the engine's worker on a full board: the busy practice
// board as the readers see it, with every slot tile waiting as an order.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/engine_board.h"
#include "fixture_desktop.h"
#include "game/recognition_state.h"

namespace {

void BM_ChooseTargets(benchmark::State& state) {
  velmora::EngineBoard board;
  {
    velmora::bench::FixtureDesktop fixture(
        velmora::bench::FixtureScreenshot("practice-board-busy"));
    fixture.screen().ReadScreen();
    if (!fixture.ok() || velmora::g_screenKind != 5) {
      state.SkipWithError("the busy board was not read");
      return;
    }
    board = velmora::EngineBoard::FromLiveLists();
  }
  board.orderQueue = board.slotTiles;
  board.autoPlayActive = true;
  for (auto _ : state) {
    velmora::TargetDecision decision = velmora::Engine::ChooseTargets(board);
    benchmark::DoNotOptimize(decision);
  }
  state.counters["orders"] = static_cast<double>(board.orderQueue.size());
}
BENCHMARK(BM_ChooseTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
