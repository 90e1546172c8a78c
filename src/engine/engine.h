// Engine decides what the assistant clicks next, from the state string and the
// detected-object lists.
//
// Ownership: the main window owns one Engine; all state is process-wide.
// Thread-safety: members on the user-interface thread; static queries anywhere.
// Failure: a refused worker start leaves g_engineBusy false and no result.
//
// The worker decides on copies taken at launch and leaves its result aside;
// the result reaches g_targetPoints when the user-interface thread takes it
// (TakeResult, or the next NextMoves), so only that thread writes the state.
// A caller that launched a worker (ResultPending) polls TakeResult every 20 ms;
// once it returns true, g_targetPoints hold the decision for the list {9}.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_board.h"
#include "engine/engine_state.h"
#include "game/objects.h"

namespace velmora {

// Empty: nothing to do now; {i} with i in 0..7: press region i; {9}: click
// g_targetPoints.
using MoveList = std::vector<int32_t>;

inline constexpr int32_t kClickTargetsMove = 9;

class Engine {
 public:
  // Sets all four target points to unset.
  Engine();
  // Waits for a running worker, so it never outlives the state it reports to.
  virtual ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Never blocks. May launch a worker; a finished worker's result that nobody
  // took yet is taken first, as if the worker had written it itself.
  MoveList NextMoves(const std::string& state);

  // Once g_engineBusy reads false after a launch: copies the worker's target
  // points into g_targetPoints and removes the order a hint-only decision
  // served. Returns false while the worker runs or when no result waits.
  bool TakeResult();

  // A worker was launched and its result has not been taken yet.
  bool ResultPending() const;

  // Blocks until a running worker has finished (for tools and tests; the
  // play cycle polls instead). Does not take the result.
  void WaitForWorker();

  // True when the lengths differ, or some index differs in x, y, column, row
  // or marker, or, only while g_autoPlayActive is on, in count. Reads that
  // flag, so user-interface thread only.
  static bool ListsDiffer(const TileList& a, const TileList& b);
  // Some slot tile and some item tile share row and column.
  static bool AnyOrderReady(const TileList& slotTiles, const TileList& itemTiles);
  // The point of the first item tile that shows the empty holder, or unset.
  static Point FirstEmptyHolder(const TileList& itemTiles);
  // The point of the lowest-count slot tile whose item lies just below
  // (px, py), or unset.
  static Point OrderNearPoint(const TileList& slotTiles, const TileList& itemTiles, int px, int py);
  // The worker's decision on a copy of the board.
  static TargetDecision ChooseTargets(const EngineBoard& board);

 private:
  void LaunchWorker();
};

}  // namespace velmora
