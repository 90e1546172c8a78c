// Shared set-up for the engine tests: every test starts from the program's
// start state, with small builders for the records.
#pragma once

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "engine/engine_testing.h"
#include "game/objects.h"
#include "game/play_flags.h"

namespace velmora::testing {

inline constexpr Point kDrop{40, 520};
inline constexpr Point kUnset = kUnsetPoint;

inline mainType Tile(int row, int column, int x, int y, int count = 0) {
  return mainType(false, row, column, count, x, y);
}

// An item place that shows the empty holder.
inline mainType Holder(int x, int y) {
  return mainType(true, 0, 0, 0, x, y);
}

inline PlateRecord Plate(int x, int y, int colourClass, int markPixels, int kind = kPlainPlate) {
  return PlateRecord{x, y, colourClass, markPixels, kind};
}

inline void ResetEverything() {
  ResetEngineState();
  ClearObjectLists();
  g_dropPoint = kDrop;
  g_autoPlayActive = false;
  g_singleHintMode = false;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEverything(); }
  void TearDown() override { ResetEverything(); }

  // One call as the play cycle makes it, then the worker's result taken.
  MoveList DecideAndSettle(const std::string& state) {
    MoveList moves = engine_.NextMoves(state);
    engine_.WaitForWorker();
    engine_.TakeResult();
    return moves;
  }

  Engine engine_;
};

}  // namespace velmora::testing
