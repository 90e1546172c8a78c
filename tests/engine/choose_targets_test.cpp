#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace velmora::testing {
namespace {

// The newest order wants base row 2 and flavour column 3.
const mainType kOrder = Tile(2, 3, 500, 30, 12);
const Point kBase{700, 150};
const Point kFlavour{750, 121};

EngineBoard OrderBoard() {
  EngineBoard board;
  board.orderQueue = {Tile(1, 1, 480, 30), kOrder};
  // The last base tile of the row and the last flavour tile of the column.
  board.baseTiles = {Tile(1, 0, 700, 100), Tile(2, 0, 700, 125), Tile(2, 0, 700, 150),
                     Tile(3, 0, 700, 175)};
  board.flavourTiles = {Tile(0, 3, 750, 100), Tile(0, 3, 750, 121), Tile(0, 4, 750, 142)};
  board.dropPoint = kDrop;
  board.autoPlayActive = true;
  return board;
}

TEST(ChooseTargetsTest, NewestOrderChoosesItsPlate) {
  // Below the dish at (300, 200) lies the item that the slot at (111, 22) wants.
  const TileList slotsWantingItemBelow = {Tile(4, 4, 111, 22, 10)};
  const TileList itemBelow = {Tile(4, 4, 300, 260)};
  const TileList itemBelowAndHolder = {Tile(4, 4, 300, 260), Holder(620, 330)};
  const TileList holderOnly = {Holder(620, 330)};
  struct Case {
    const char* name;
    PlateList plates;
    TileList slots, items;
    Point plate, last;
  } cases[] = {
      {"most progress of the order's colour",
       {Plate(100, 400, 3, 5), Plate(150, 400, 3, 9), Plate(200, 400, 1, 50)},
       {},
       {},
       {150, 400},
       kDrop},
      {"12 and 12: the first",
       {Plate(100, 400, 1, 2), Plate(150, 400, 3, 12), Plate(200, 400, 3, 12)},
       {},
       {},
       {150, 400},
       kDrop},
      {"no progress counts as no match; then the fewest pixels",
       {Plate(100, 400, 1, 7), Plate(150, 400, 3, 0), Plate(200, 400, 2, 3)},
       {},
       {},
       {150, 400},
       kDrop},
      {"no plate of the colour: the fewest pixels, the first of a tie",
       {Plate(100, 400, 1, 7), Plate(150, 400, 2, 3), Plate(200, 400, 4, 3)},
       {},
       {},
       {150, 400},
       kDrop},
      {"alert dish passed over while a holder waits and an item lies below",
       {Plate(300, 200, 3, 20, kAlertPlate), Plate(100, 400, 1, 7)},
       slotsWantingItemBelow,
       itemBelowAndHolder,
       {100, 400},
       kDrop},
      {"alert dish taken, item below: that item's slot",
       {Plate(300, 200, 3, 20, kAlertPlate), Plate(100, 400, 1, 7)},
       slotsWantingItemBelow,
       itemBelow,
       {300, 200},
       {111, 22}},
      {"alert dish taken, holder waiting: the holder",
       {Plate(300, 200, 3, 20, kAlertPlate), Plate(100, 400, 1, 7)},
       slotsWantingItemBelow,
       holderOnly,
       {300, 200},
       {620, 330}},
      {"alert dish taken, nothing near: the drop point",
       {Plate(300, 200, 3, 20, kAlertPlate)},
       {},
       {},
       {300, 200},
       kDrop},
  };
  for (const Case& c : cases) {
    EngineBoard board = OrderBoard();
    board.plates = c.plates;
    board.slotTiles = c.slots;
    board.itemTiles = c.items;
    const TargetDecision decision = Engine::ChooseTargets(board);
    const TargetPoints expected{kBase, kFlavour, c.plate, c.last};
    EXPECT_EQ(decision.targets, expected) << c.name;
    EXPECT_FALSE(decision.servedOrder) << c.name;
  }
}

// With every dish waiting for the item below it to be served, the order has
// nowhere to go: a base and a flavour clicked alone would leave a raw cake in
// the hand and come back unchanged at every step. The ready item goes first.
TEST(ChooseTargetsTest, EveryDishPassedOverServesTheReadyItemFirst) {
  const Point itemBelow{300, 260};
  const Point slotWanting{111, 22};
  const Point otherItem{340, 260};
  const Point otherSlot{140, 22};
  struct Case {
    const char* name;
    bool autoPlay;
    PlateList plates;
    TileList slots, items;
    TargetPoints expected;
  } cases[] = {
      {"one dish, auto-play",
       true,
       {Plate(300, 200, 3, 20, kAlertPlate)},
       {Tile(4, 4, 111, 22, 10)},
       {Tile(4, 4, 300, 260), Holder(620, 330)},
       {itemBelow, slotWanting, kDrop, kUnset}},
      {"one dish, a hint",
       false,
       {Plate(300, 200, 3, 20, kAlertPlate)},
       {Tile(4, 4, 111, 22, 10)},
       {Tile(4, 4, 300, 260), Holder(620, 330)},
       {itemBelow, slotWanting, kDrop, kUnset}},
      {"two dishes: the item of the slot with the lowest count",
       true,
       {Plate(300, 200, 3, 20, kAlertPlate), Plate(340, 200, 0, 0, kAlertPlate)},
       {Tile(4, 4, 111, 22, 30), Tile(5, 1, 140, 22, 10)},
       {Tile(4, 4, 300, 260), Tile(5, 1, 340, 260), Holder(620, 330)},
       {otherItem, otherSlot, kDrop, kUnset}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineBoard board = OrderBoard();
    board.autoPlayActive = c.autoPlay;
    board.plates = c.plates;
    board.alertPlates = c.plates;
    board.slotTiles = c.slots;
    board.itemTiles = c.items;
    const TargetDecision decision = Engine::ChooseTargets(board);
    EXPECT_EQ(decision.targets, c.expected);
    // No plate was chosen for the order, so even a hint leaves it queued.
    EXPECT_FALSE(decision.servedOrder);
  }
}

TEST(ChooseTargetsTest, RuleOrderAndFallThrough) {
  const mainType slot25 = Tile(4, 5, 220, 22, 25);
  const mainType item45 = Tile(4, 5, 640, 300);
  struct Case {
    const char* name;
    void (*arrange)(EngineBoard&);
    TargetPoints expected;
  } cases[] = {
      {"base without flavour: the base alone, even with an item ready",
       [](EngineBoard& b) { b.flavourTiles = {Tile(0, 4, 750, 142)}; },
       {kBase, kUnset, kUnset, kUnset}},
      {"no base: an item ready for a slot",
       [](EngineBoard& b) { b.baseTiles = {Tile(1, 0, 700, 100)}; },
       {Point{640, 300}, Point{220, 22}, kDrop, kUnset}},
      {"no base and nothing else: the flavour stays in target 1",
       [](EngineBoard& b) {
         b.baseTiles.clear();
         b.slotTiles.clear();
       },
       {kUnset, kFlavour, kUnset, kUnset}},
      {"no plates: the order waits, an item ready for a slot",
       [](EngineBoard& b) { b.plates.clear(); },
       {Point{640, 300}, Point{220, 22}, kDrop, kUnset}},
      {"no orders: an item ready for a slot",
       [](EngineBoard& b) { b.orderQueue.clear(); },
       {Point{640, 300}, Point{220, 22}, kDrop, kUnset}},
  };
  for (const Case& c : cases) {
    EngineBoard board = OrderBoard();
    board.plates = {Plate(100, 400, 3, 5)};
    board.slotTiles = {slot25};
    board.itemTiles = {item45};
    c.arrange(board);
    EXPECT_EQ(Engine::ChooseTargets(board).targets, c.expected) << c.name;
  }
}

TEST(ChooseTargetsTest, ItemForTheSlotWithTheLowestCount) {
  struct Case {
    const char* name;
    TileList slots, items;
    Point item, slot;
  } cases[] = {
      {"counts 40 and 25",
       {Tile(1, 1, 100, 20, 40), Tile(2, 2, 120, 20, 25)},
       {Tile(1, 1, 600, 300), Tile(2, 2, 640, 300)},
       {640, 300},
       {120, 20}},
      {"a tie: the first slot",
       {Tile(1, 1, 100, 20, 25), Tile(2, 2, 120, 20, 25)},
       {Tile(2, 2, 640, 300), Tile(1, 1, 600, 300)},
       {600, 300},
       {100, 20}},
      {"two items for one slot: the first item",
       {Tile(1, 1, 100, 20, 25)},
       {Tile(1, 1, 600, 300), Tile(1, 1, 640, 300)},
       {600, 300},
       {100, 20}},
  };
  for (const Case& c : cases) {
    EngineBoard board;
    board.dropPoint = kDrop;
    board.slotTiles = c.slots;
    board.itemTiles = c.items;
    const TargetPoints expected{c.item, c.slot, kDrop, kUnset};
    EXPECT_EQ(Engine::ChooseTargets(board).targets, expected) << c.name;
  }
}

TEST(ChooseTargetsTest, LastAlertDishWithTheLastEmptyHolder) {
  EngineBoard board;
  board.dropPoint = kDrop;
  board.alertPlates = {Plate(300, 200, 0, 0, kAlertPlate), Plate(360, 200, 0, 0, kAlertPlate)};
  board.itemTiles = {Holder(600, 300), Tile(1, 1, 630, 300), Holder(660, 300)};
  EXPECT_EQ(Engine::ChooseTargets(board).targets,
            (TargetPoints{Point{360, 200}, Point{660, 300}, kUnset, kUnset}));

  board.itemTiles = {Tile(1, 1, 630, 300)};
  EXPECT_EQ(Engine::ChooseTargets(board).targets, kUnsetTargets);
}

TEST(ChooseTargetsTest, OnlyAHintServesTheOrderAtOnce) {
  struct Case {
    const char* name;
    bool autoPlay;
    bool withFlavour;
    bool served;
  } cases[] = {
      {"hint", false, true, true},
      {"auto-play leaves it to the clicks", true, true, false},
      {"hint with the base alone", false, false, false},
  };
  for (const Case& c : cases) {
    EngineBoard board = OrderBoard();
    board.plates = {Plate(100, 400, 3, 5)};
    board.autoPlayActive = c.autoPlay;
    if (!c.withFlavour) board.flavourTiles.clear();
    const TargetDecision decision = Engine::ChooseTargets(board);
    EXPECT_EQ(decision.servedOrder.has_value(), c.served) << c.name;
    if (c.served) {
      EXPECT_EQ(*decision.servedOrder, kOrder) << c.name;
    }
  }
}

}  // namespace
}  // namespace velmora::testing
