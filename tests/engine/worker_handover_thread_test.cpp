// The hand-over between the engine's worker and the user-interface thread:
// many launches while the lists are refilled, as the monitoring read does.
// Run under ThreadSanitizer (label `thread`); the checks also hold without it.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <thread>

#include "engine_fixture.h"

namespace velmora::testing {
namespace {

const std::string kBoard = "..........";

class BoardRefiller {
 public:
  explicit BoardRefiller(uint32_t seed) : random_(seed) {}

  // New lists every time; slot tiles never repeat an earlier position, so a
  // launch can be recognised by its copy of them.
  void Refill() {
    ClearObjectLists();
    for (int i = Below(4) + 1; i > 0; --i) {
      g_slotTiles.push_back(Tile(Below(3) + 1, Below(3) + 1, serial_++, 20, Below(50)));
    }
    for (int i = Below(5); i > 0; --i) {
      g_itemTiles.push_back(Below(3) == 0 ? Holder(600 + 30 * i, 300)
                                          : Tile(Below(3) + 1, Below(3) + 1, 300 + Below(40), 230));
    }
    for (int row = 1; row <= 3; ++row) g_baseTiles.push_back(Tile(row, 0, 700, 75 + 25 * row));
    for (int column = 1; column <= 3; ++column) {
      if (Below(4) != 0) g_flavourTiles.push_back(Tile(0, column, 750, 80 + 21 * column));
    }
    for (int i = Below(4); i > 0; --i) {
      g_plates.push_back(Plate(280 + 20 * i, 200, Below(4), Below(30)));
    }
    for (int i = Below(3); i > 0; --i) {
      const PlateRecord alert = Plate(300 + 25 * i, 190, 0, 0, kAlertPlate);
      g_plates.push_back(alert);
      g_alertPlates.push_back(alert);
    }
    g_dropPoint = Point{Below(100), 500};
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
  int serial_ = 0;
};

class WorkerHandoverThreadTest : public EngineTest {
 protected:
  // Waits as the play cycle does, without the 20 ms sleep, and takes.
  void PollAndTake() {
    while (engine_.ResultPending() && !engine_.TakeResult()) std::this_thread::yield();
  }

  void ExpectTaken() {
    if (expected_) {
      EXPECT_EQ(g_targetPoints, expected_->targets);
    }
    expected_.reset();
  }

  std::optional<TargetDecision> expected_;
};

TEST_F(WorkerHandoverThreadTest, ManyLaunchesWhileTheListsAreRefilled) {
  BoardRefiller board(20261213);
  int launches = 0;
  for (int round = 0; round < 400; ++round) {
    g_autoPlayActive = round % 3 != 0;
    board.Refill();
    if (round % 40 == 0) engine_.NextMoves("X.........");  // a dialog empties the queue

    engine_.NextMoves(kBoard);
    if (engine_.ResultPending()) {
      ++launches;
      expected_ = Engine::ChooseTargets(EngineBoard::FromLiveLists());
    }
    // The monitoring read refills the lists while the worker decides.
    for (int read = board.Below(3); read >= 0; --read) board.Refill();

    if (round % 2 == 0) {
      // A call made while the worker may still run.
      engine_.NextMoves(kBoard);
      if (g_slotTilesAtLaunch == g_slotTiles) {
        // The worker had finished: its result was taken and a new one launched.
        ++launches;
        expected_ = Engine::ChooseTargets(EngineBoard::FromLiveLists());
      } else if (!engine_.ResultPending()) {
        ExpectTaken();
      }
    }
    PollAndTake();
    ExpectTaken();
    EXPECT_FALSE(g_engineBusy.load(std::memory_order_acquire));
  }
  // Every round's board is new, so every round launches at least once.
  EXPECT_GE(launches, 400);
}

}  // namespace
}  // namespace velmora::testing
