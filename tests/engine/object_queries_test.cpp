#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace velmora::testing {
namespace {

TEST_F(EngineTest, ListsDifferComparesIdentityAndCountOnlyInAutoPlay) {
  const TileList base = {Tile(1, 2, 10, 20, 5), Tile(3, 4, 30, 40, 6)};
  auto with = [&](auto change) {
    TileList list = base;
    change(list[1]);
    return list;
  };
  struct Case {
    const char* name;
    TileList other;
    bool autoPlay;
    bool differ;
  } cases[] = {
      {"same", base, false, false},
      {"shorter", TileList{base[0]}, false, true},
      {"x", with([](mainType& t) { t.x = 31; }), false, true},
      {"y", with([](mainType& t) { t.y = 41; }), false, true},
      {"row", with([](mainType& t) { t.row = 5; }), false, true},
      {"column", with([](mainType& t) { t.column = 1; }), false, true},
      {"marker", with([](mainType& t) { t.marker = true; }), false, true},
      {"count while watching", with([](mainType& t) { t.count = 60; }), false, false},
      {"count in auto-play", with([](mainType& t) { t.count = 60; }), true, true},
      {"same in auto-play", base, true, false},
  };
  for (const Case& c : cases) {
    g_autoPlayActive = c.autoPlay;
    EXPECT_EQ(Engine::ListsDiffer(base, c.other), c.differ) << c.name;
    EXPECT_EQ(Engine::ListsDiffer(c.other, base), c.differ) << c.name;
  }
  EXPECT_FALSE(Engine::ListsDiffer({}, {}));
}

TEST(AnyOrderReadyTest, NeedsSameRowAndColumn) {
  struct Case {
    TileList slots, items;
    bool ready;
  } cases[] = {
      {{Tile(1, 2, 0, 0)}, {Tile(1, 2, 5, 5)}, true},
      {{Tile(1, 2, 0, 0)}, {Tile(1, 3, 5, 5)}, false},
      {{Tile(1, 2, 0, 0)}, {Tile(2, 2, 5, 5)}, false},
      {{Tile(4, 4, 0, 0), Tile(1, 2, 0, 0)}, {Tile(3, 3, 5, 5), Tile(1, 2, 9, 9)}, true},
      {{Tile(1, 2, 0, 0)}, {Holder(5, 5)}, false},
      {{}, {Tile(1, 2, 5, 5)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Engine::AnyOrderReady(c.slots, c.items), c.ready);
}

TEST(FirstEmptyHolderTest, TakesTheFirstMarkedItemPlace) {
  EXPECT_EQ(Engine::FirstEmptyHolder({Tile(1, 1, 1, 1), Holder(10, 11), Holder(20, 21)}),
            (Point{10, 11}));
  EXPECT_EQ(Engine::FirstEmptyHolder({Tile(1, 1, 1, 1)}), kUnset);
  EXPECT_EQ(Engine::FirstEmptyHolder({}), kUnset);
}

TEST(OrderNearPointTest, ItemMustLieJustBelowThePoint) {
  const Point dish{300, 200};
  const mainType slot = Tile(2, 3, 111, 22, 10);
  struct Case {
    const char* name;
    mainType item;
    bool found;
  } cases[] = {
      {"straight below", Tile(2, 3, 300, 260), true},
      {"29 to the side", Tile(2, 3, 329, 260), true},
      {"30 to the side", Tile(2, 3, 330, 260), false},
      {"29 to the other side", Tile(2, 3, 271, 260), true},
      {"149 below", Tile(2, 3, 300, 349), true},
      {"150 below", Tile(2, 3, 300, 350), false},
      {"same height", Tile(2, 3, 300, 200), false},
      {"above", Tile(2, 3, 300, 150), false},
      {"other row", Tile(1, 3, 300, 260), false},
      {"other column", Tile(2, 4, 300, 260), false},
      {"far across the int range", Tile(2, 3, -2147483647, 260), false},
  };
  for (const Case& c : cases) {
    const Point got = Engine::OrderNearPoint({slot}, {c.item}, dish.x, dish.y);
    EXPECT_EQ(got, (c.found ? Point{111, 22} : kUnset)) << c.name;
  }
}

TEST(OrderNearPointTest, LowestCountSlotWinsAndTheFirstWinsATie) {
  const TileList items = {Tile(1, 1, 300, 260), Tile(2, 2, 300, 270)};
  struct Case {
    TileList slots;
    Point expected;
  } cases[] = {
      {{Tile(1, 1, 10, 0, 40), Tile(2, 2, 20, 0, 25)}, {20, 0}},
      {{Tile(1, 1, 10, 0, 25), Tile(2, 2, 20, 0, 25)}, {10, 0}},
      {{Tile(2, 2, 20, 0, 25), Tile(1, 1, 10, 0, 25)}, {20, 0}},
      {{Tile(3, 3, 30, 0, 1)}, kUnset},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Engine::OrderNearPoint(c.slots, items, 300, 200), c.expected);
}

}  // namespace
}  // namespace velmora::testing
