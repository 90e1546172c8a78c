// Whole reads of the game window on the simulated desktop, as the play cycle
// makes one every 500 ms: the snapshot, the location of the game area, and on
// the play board the eight object readers and the preview. The screens are
// the practice game's screenshots in tests/fixtures.
#include <benchmark/benchmark.h>

#include <string>

#include "fixture_desktop.h"
#include "game/objects.h"
#include "game/read_memo.h"
#include "game/recognition_state.h"

namespace {

using velmora::bench::FixtureDesktop;
using velmora::bench::FixtureScreenshot;
using velmora::bench::PlainWebPage;

// Reads the screen once so that the game area is located, as it is for every
// read while the assistant follows a game; false (and the benchmark skipped)
// when the screen is not recognised as `kind`.
bool LocateOrSkip(benchmark::State& state, FixtureDesktop& fixture, int kind) {
  if (!fixture.ok()) {
    state.SkipWithError("the screenshot could not be read");
    return false;
  }
  fixture.screen().ReadScreen();
  if (velmora::g_screenKind != kind) {
    const std::string error =
        "screen kind " + std::to_string(velmora::g_screenKind) + ", not " + std::to_string(kind);
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

// The reads below search every time, as for a window that changed since the
// last read; BM_ReadBoardUnchanged is the read of a window that did not.
class MemoOff {
 public:
  MemoOff() { velmora::SetReadMemoEnabled(false); }
  ~MemoOff() { velmora::SetReadMemoEnabled(true); }
};

void ReadLocated(benchmark::State& state, const char* screenshot, int kind) {
  MemoOff memo_off;
  FixtureDesktop fixture(FixtureScreenshot(screenshot));
  if (!LocateOrSkip(state, fixture, kind)) return;
  for (auto _ : state) {
    std::string reading = fixture.screen().ReadScreen();
    benchmark::DoNotOptimize(reading);
  }
  state.counters["slotTiles"] = static_cast<double>(velmora::g_slotTiles.size());
  state.counters["plates"] = static_cast<double>(velmora::g_plates.size());
}

// The busy play board: plank objects, slot tiles, knobs, dishes, item tiles.
void BM_ReadBoard(benchmark::State& state) {
  ReadLocated(state, "practice-board-busy", 5);
}
BENCHMARK(BM_ReadBoard)->Unit(benchmark::kMillisecond);

// The result screen of a lost level: the replay and next-level buttons.
void BM_ReadResultScreen(benchmark::State& state) {
  ReadLocated(state, "practice-lost", 1);
}
BENCHMARK(BM_ReadResultScreen)->Unit(benchmark::kMillisecond);

// The board read when the game area is not known yet: the corner search
// covers a sixth of the window (the top-left quarter, where the corner is)
// instead of the box around the last corner.
void BM_ReadBoardLocating(benchmark::State& state) {
  MemoOff memo_off;
  FixtureDesktop fixture(FixtureScreenshot("practice-board-busy"));
  if (!LocateOrSkip(state, fixture, 5)) return;
  for (auto _ : state) {
    velmora::g_areaFound = false;
    velmora::g_scanStep = 0;
    std::string reading = fixture.screen().ReadScreen();
    benchmark::DoNotOptimize(reading);
  }
}
BENCHMARK(BM_ReadBoardLocating)->Unit(benchmark::kMillisecond);

// A browser window showing an ordinary page: each read searches the next
// sixth of the window for the five corners and finds none.
void BM_ReadWithoutGame(benchmark::State& state) {
  MemoOff memo_off;
  FixtureDesktop fixture(PlainWebPage(848, 600));
  for (auto _ : state) {
    std::string reading = fixture.screen().ReadScreen();
    benchmark::DoNotOptimize(reading);
  }
  if (velmora::g_areaFound) state.SkipWithError("found a game on a page without one");
}
BENCHMARK(BM_ReadWithoutGame)->Unit(benchmark::kMillisecond);

// The busy board again and again, pixel for pixel the same: the snapshot, its
// comparison with the last one, and the last answer recalled.
void BM_ReadBoardUnchanged(benchmark::State& state) {
  FixtureDesktop fixture(FixtureScreenshot("practice-board-busy"));
  if (!LocateOrSkip(state, fixture, 5)) return;
  const uint64_t recalls = velmora::ReadMemoRecalls();
  for (auto _ : state) {
    std::string reading = fixture.screen().ReadScreen();
    benchmark::DoNotOptimize(reading);
  }
  // Two parts of each read (the location and the reading) may be recalled;
  // the first reads after the location run in full.
  if (velmora::ReadMemoRecalls() - recalls + 4 < 2 * static_cast<uint64_t>(state.iterations())) {
    state.SkipWithError("the unchanged board was searched again");
  }
}
BENCHMARK(BM_ReadBoardUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
