#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace velmora::testing {
namespace {

const std::string kBoard = "..........";
const TargetPoints kOldTargets{Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{7, 8}};

TEST_F(EngineTest, DialogButtonAtTheFirstMarkedPositionUpToSeven) {
  struct Case {
    std::string state;
    MoveList moves;
  } cases[] = {
      {"X.........", {0}}, {".X....X...", {1}}, {".......X..", {7}}, {"........X.", {}},
      {".........X", {}},  {"........XX", {}},  {"..X", {2}},        {"", {}},
  };
  for (const Case& c : cases) {
    ResetEverything();
    g_orderQueue = {Tile(1, 1, 10, 10)};
    g_stateAtLaunch = "old";
    g_targetPoints = kOldTargets;
    const MoveList moves = engine_.NextMoves(c.state);
    EXPECT_EQ(moves, c.moves) << c.state;
    if (!c.moves.empty()) {
      EXPECT_TRUE(g_orderQueue.empty()) << c.state;
      EXPECT_EQ(g_stateAtLaunch, "") << c.state;
      EXPECT_EQ(g_targetPoints, kUnsetTargets) << c.state;
      EXPECT_FALSE(engine_.ResultPending()) << c.state;
    }
    engine_.WaitForWorker();
  }
}

TEST_F(EngineTest, PlankObjectsAreClickedThenDropped) {
  const PointList planks = {{100, 300}, {130, 300}, {160, 300}, {190, 300}, {220, 300}};
  struct Case {
    size_t count;
    TargetPoints expected;
  } cases[] = {
      {1, {Point{100, 300}, kDrop, Point{5, 6}, Point{7, 8}}},
      {2, {Point{100, 300}, Point{130, 300}, kDrop, Point{7, 8}}},
      {3, {Point{100, 300}, Point{130, 300}, Point{160, 300}, kDrop}},
      {5, {Point{100, 300}, Point{130, 300}, Point{160, 300}, kDrop}},
  };
  for (const Case& c : cases) {
    ResetEverything();
    g_plankObjects.assign(planks.begin(), planks.begin() + static_cast<long>(c.count));
    g_targetPoints = kOldTargets;
    EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{kClickTargetsMove}) << c.count;
    EXPECT_EQ(g_targetPoints, c.expected) << c.count;
    EXPECT_TRUE(g_directDecision) << c.count;
    EXPECT_FALSE(engine_.ResultPending()) << c.count;
  }
}

TEST_F(EngineTest, PlankRuleGivesWayToOrdersAndToNewlyReadyItems) {
  struct Case {
    const char* name;
    bool queued, plates, itemReady, boardChanged;
    bool direct;
  } cases[] = {
      {"nothing else on the board", false, false, false, true, true},
      {"orders but no dishes", true, false, false, true, true},
      {"orders and dishes", true, true, false, true, false},
      {"an item ready on a changed board", false, false, true, true, false},
      {"an item ready on an unchanged board", false, false, true, false, true},
  };
  for (const Case& c : cases) {
    ResetEverything();
    g_plankObjects = {{100, 300}};
    if (c.queued) g_orderQueue = {Tile(5, 5, 10, 10)};
    if (c.plates) g_plates = {Plate(100, 400, 1, 1)};
    if (c.itemReady) {
      g_slotTiles = {Tile(1, 1, 10, 10)};
      g_itemTiles = {Tile(1, 1, 600, 300)};
    }
    if (!c.boardChanged) {
      g_stateAtLaunch = kBoard;
      g_slotTilesAtLaunch = g_slotTiles;
      g_itemTilesAtLaunch = g_itemTiles;
    }
    const MoveList moves = DecideAndSettle(kBoard);
    EXPECT_EQ(g_directDecision, c.direct) << c.name;
    EXPECT_EQ(moves, c.direct ? MoveList{kClickTargetsMove} : MoveList{}) << c.name;
  }
}

TEST_F(EngineTest, WorkerDecisionIsAnsweredOnceTaken) {
  g_slotTiles = {Tile(1, 1, 100, 20, 40), Tile(2, 2, 120, 20, 25)};
  g_itemTiles = {Tile(1, 1, 600, 300), Tile(2, 2, 640, 300)};

  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{});
  EXPECT_TRUE(engine_.ResultPending());
  EXPECT_FALSE(g_directDecision);
  EXPECT_EQ(g_stateAtLaunch, kBoard);
  EXPECT_EQ(g_slotTilesAtLaunch, g_slotTiles);
  EXPECT_EQ(g_itemTilesAtLaunch, g_itemTiles);

  engine_.WaitForWorker();
  EXPECT_FALSE(g_engineBusy.load());
  // The play cycle sees the flag clear; the points arrive when it takes them.
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
  EXPECT_TRUE(engine_.TakeResult());
  EXPECT_FALSE(engine_.TakeResult());
  EXPECT_EQ(g_targetPoints, (TargetPoints{Point{640, 300}, Point{120, 20}, kDrop, kUnset}));

  // Nothing changed since the launch: no new worker, the decision stands.
  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{kClickTargetsMove});
  EXPECT_FALSE(engine_.ResultPending());
}

TEST_F(EngineTest, NextMovesTakesAResultNobodyTook) {
  g_slotTiles = {Tile(1, 1, 100, 20, 40)};
  g_itemTiles = {Tile(1, 1, 600, 300)};
  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{});
  engine_.WaitForWorker();
  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{kClickTargetsMove});
  EXPECT_FALSE(engine_.ResultPending());
  EXPECT_EQ(g_targetPoints[0], (Point{600, 300}));
}

TEST_F(EngineTest, WorkerDecidesOnTheListsAsTheyWereAtLaunch) {
  g_slotTiles = {Tile(1, 1, 100, 20, 40)};
  g_itemTiles = {Tile(1, 1, 600, 300)};
  engine_.NextMoves(kBoard);
  // A monitoring read refills the lists while the worker may still run.
  ClearObjectLists();
  g_itemTiles = {Tile(3, 3, 1, 1)};
  g_dropPoint = Point{9, 9};
  engine_.WaitForWorker();
  ASSERT_TRUE(engine_.TakeResult());
  EXPECT_EQ(g_targetPoints, (TargetPoints{Point{600, 300}, Point{100, 20}, kDrop, kUnset}));
}

TEST_F(EngineTest, CallsWhileThinkingNeitherRecordTheStateNorLaunch) {
  g_engineBusy = true;  // as while a worker runs
  g_lastState = "before";
  g_slotTiles = {Tile(1, 1, 100, 20)};
  g_orderQueue = {Tile(2, 2, 80, 20)};
  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{});
  EXPECT_EQ(g_lastState, "before");
  EXPECT_FALSE(engine_.ResultPending());
  // New slot tiles are still queued.
  EXPECT_EQ(g_orderQueue, (TileList{Tile(2, 2, 80, 20), Tile(1, 1, 100, 20)}));
  // Dialogs are still answered.
  EXPECT_EQ(engine_.NextMoves("...X......"), MoveList{3});
  g_engineBusy = false;
}

TEST_F(EngineTest, NewSlotTilesAreQueuedOnceInListOrder) {
  const mainType known = Tile(1, 1, 100, 20, 10);
  const mainType queued = Tile(2, 2, 120, 20, 10);
  const mainType fresh1 = Tile(3, 3, 140, 20, 10);
  const mainType fresh2 = Tile(4, 4, 160, 20, 10);
  g_slotTilesAtLaunch = {known};
  g_orderQueue = {queued};
  // Count differs from the queued copy: still the same object.
  g_slotTiles = {fresh1, known, Tile(2, 2, 120, 20, 55), fresh2, fresh1};
  DecideAndSettle(kBoard);
  EXPECT_EQ(g_orderQueue, (TileList{queued, fresh1, fresh2}));
}

TEST_F(EngineTest, AutoPlayStartQueuesEverySlotTileAndServesTheNewestFirst) {
  g_slotTiles = {Tile(1, 1, 100, 20), Tile(3, 2, 120, 20)};
  g_slotTilesAtLaunch = g_slotTiles;  // all seen before auto-play began
  g_stateAtLaunch = kBoard;
  g_baseTiles = {Tile(1, 0, 700, 100), Tile(3, 0, 700, 150)};
  g_flavourTiles = {Tile(0, 1, 750, 100), Tile(0, 2, 750, 121)};
  g_plates = {Plate(100, 400, 2, 9)};
  g_autoPlayActive = true;

  DecideAndSettle(kBoard);
  EXPECT_TRUE(g_wasAutoPlaying);
  EXPECT_EQ(g_orderQueue, g_slotTiles);
  EXPECT_EQ(g_targetPoints,
            (TargetPoints{Point{700, 150}, Point{750, 121}, Point{100, 400}, kDrop}));
  // In auto-play the order is retired by the clicks, not by the decision.
  EXPECT_EQ(g_orderQueue.size(), 2u);
}

TEST_F(EngineTest, HintsWalkBackThroughTheQueuedOrders) {
  g_orderQueue = {Tile(1, 1, 100, 20), Tile(2, 2, 120, 20), Tile(3, 3, 140, 20)};
  g_baseTiles = {Tile(1, 0, 700, 100), Tile(2, 0, 700, 125), Tile(3, 0, 700, 150)};
  g_flavourTiles = {Tile(0, 1, 750, 100), Tile(0, 2, 750, 121), Tile(0, 3, 750, 142)};
  g_plates = {Plate(100, 400, 0, 9)};
  const Point expectedBases[] = {{700, 150}, {700, 125}, {700, 100}};
  for (size_t press = 0; press < 3; ++press) {
    DecideAndSettle(kBoard);
    EXPECT_EQ(g_targetPoints[0], expectedBases[press]) << press;
    EXPECT_EQ(g_orderQueue.size(), 2 - press) << press;
  }
}

TEST_F(EngineTest, HintRemovesTheServedOrderNotOneQueuedMeanwhile) {
  const mainType a = Tile(1, 1, 100, 20), b = Tile(2, 2, 120, 20), c = Tile(3, 3, 140, 20);
  g_orderQueue = {a, b};
  g_baseTiles = {Tile(2, 0, 700, 125)};
  g_flavourTiles = {Tile(0, 2, 750, 121)};
  g_plates = {Plate(100, 400, 0, 9)};
  engine_.NextMoves(kBoard);
  g_orderQueue.push_back(c);  // queued by a call made while the worker ran
  engine_.WaitForWorker();
  ASSERT_TRUE(engine_.TakeResult());
  EXPECT_EQ(g_orderQueue, (TileList{a, c}));

  // The queue was emptied and refilled (a dialog, then new orders) before the
  // result was taken: the served order is gone, nothing else is removed.
  g_orderQueue = {a, b};
  engine_.NextMoves(kBoard);
  g_orderQueue = {c};
  engine_.WaitForWorker();
  ASSERT_TRUE(engine_.TakeResult());
  EXPECT_EQ(g_orderQueue, TileList{c});
}

TEST_F(EngineTest, SettingsChangeForcesOneLaunch) {
  g_stateAtLaunch = kBoard;
  g_settingsChanged = true;
  DecideAndSettle(kBoard);
  EXPECT_FALSE(g_settingsChanged);
  EXPECT_FALSE(engine_.ResultPending());
  EXPECT_EQ(g_stateAtLaunch, kBoard);

  engine_.NextMoves(kBoard);
  EXPECT_FALSE(engine_.ResultPending());
}

TEST_F(EngineTest, UnchangedBoardLaunchesNothing) {
  struct Case {
    const char* name;
    void (*arrange)();
    bool launches;
  } cases[] = {
      {"same state and lists", [] {}, false},
      {"state changed", [] { g_stateAtLaunch = "X........."; }, true},
      {"item tiles changed", [] { g_itemTiles = {Tile(1, 1, 5, 5)}; }, true},
      {"slot tiles changed", [] { g_slotTiles = {Tile(1, 1, 5, 5)}; }, true},
      {"slot count changed while watching",
       [] {
         g_slotTiles = {Tile(1, 1, 5, 5, 9)};
         g_slotTilesAtLaunch = {Tile(1, 1, 5, 5, 3)};
       },
       false},
      {"slot count changed in auto-play",
       [] {
         g_autoPlayActive = g_wasAutoPlaying = true;
         g_slotTiles = {Tile(1, 1, 5, 5, 9)};
         g_slotTilesAtLaunch = {Tile(1, 1, 5, 5, 3)};
       },
       true},
      {"orders wait for dishes",
       [] {
         g_orderQueue = {Tile(1, 1, 5, 5)};
         g_plates = {Plate(1, 1, 1, 1)};
       },
       true},
  };
  for (const Case& c : cases) {
    ResetEverything();
    g_stateAtLaunch = kBoard;
    c.arrange();
    engine_.NextMoves(kBoard);
    EXPECT_EQ(engine_.ResultPending(), c.launches) << c.name;
    engine_.WaitForWorker();
  }
}

TEST_F(EngineTest, FailedWorkerStartLeavesTheEngineIdle) {
  g_orderQueue = {Tile(1, 1, 100, 20)};
  g_plates = {Plate(100, 400, 1, 9)};
  g_baseTiles = {Tile(1, 0, 700, 100)};
  g_flavourTiles = {Tile(0, 1, 750, 100)};
  g_targetPoints = kOldTargets;
  FailWorkerStartsForTesting(true);
  EXPECT_EQ(engine_.NextMoves(kBoard), MoveList{});
  EXPECT_FALSE(g_engineBusy.load());
  EXPECT_FALSE(engine_.ResultPending());
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
  EXPECT_EQ(g_stateAtLaunch, kBoard);

  // The orders still wait for dishes, so the next call tries again.
  FailWorkerStartsForTesting(false);
  DecideAndSettle(kBoard);
  EXPECT_EQ(g_targetPoints[0], (Point{700, 100}));
}

TEST_F(EngineTest, DestroyingTheEngineWaitsForItsWorker) {
  g_slotTiles = {Tile(1, 1, 100, 20)};
  g_itemTiles = {Tile(1, 1, 600, 300)};
  {
    Engine engine;
    engine.NextMoves(kBoard);
    EXPECT_TRUE(engine.ResultPending());
  }
  EXPECT_FALSE(g_engineBusy.load());
}

TEST_F(EngineTest, ResetRestoresTheStartState) {
  g_slotTiles = {Tile(1, 1, 100, 20)};
  g_itemTiles = {Tile(1, 1, 600, 300)};
  g_settingsChanged = true;
  g_autoPlayActive = true;
  engine_.NextMoves(kBoard);
  g_targetPoints = kOldTargets;
  g_directDecision = true;
  ResetEngineState();
  EXPECT_FALSE(engine_.ResultPending());
  EXPECT_FALSE(g_engineBusy.load());
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
  EXPECT_FALSE(g_directDecision);
  EXPECT_FALSE(g_wasAutoPlaying);
  EXPECT_FALSE(g_settingsChanged);
  EXPECT_EQ(g_lastState, "");
  EXPECT_EQ(g_stateAtLaunch, "");
  EXPECT_TRUE(g_orderQueue.empty());
  EXPECT_TRUE(g_slotTilesAtLaunch.empty());
  EXPECT_TRUE(g_itemTilesAtLaunch.empty());
}

}  // namespace
}  // namespace velmora::testing
