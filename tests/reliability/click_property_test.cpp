// Random windows, screens, engine answers and user actions, seeded so every
// run is the same: every synthetic press must land inside the game window,
// with the game in front and the user's hands off the primary button.
//
// The user's actions come between two moves, as a person's would between two
// play steps; a press the user starts in the few milliseconds while a move is
// being clicked is the fault-injection test's matter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scenes.h"
#include "byte_source.h"
#include "engine/engine_state.h"
#include "fuzzed_scene.h"
#include "game/play_flags.h"
#include "input/move_execution.h"
#include "reliability/game_world.h"
#include "settings/settings.h"

namespace velmora {
namespace {

using testing::GameWorld;
using testing::PressRecord;

class Dice {
 public:
  explicit Dice(uint32_t seed) : random_(seed) {}
  // A value in [low, high].
  int Roll(int low, int high) {
    const int64_t draw = (int64_t{random_.Next()} << 15) | random_.Next();
    return low + static_cast<int>(draw % (int64_t{high} - low + 1));
  }
  bool Chance(int percent) { return Roll(0, 99) < percent; }
  std::vector<uint8_t> Bytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(Roll(0, 255));
    return bytes;
  }

 private:
  SeededRandom random_;
};

// What the user does before the move: nothing most of the time.
void UserActs(Dice& dice, GameWorld& world) {
  world.sim.SetPhysicalButton(MouseButton::kLeft, false);
  world.sim.SetPhysicalButton(MouseButton::kRight, false);
  world.sim.SetButtonsSwapped(dice.Chance(10));
  for (const WindowId window : world.sim.TopLevelWindows()) {
    if (window != world.browser.frame) world.sim.Close(window);
  }
  world.sim.Restore(world.browser.frame);
  world.sim.Activate(world.browser.frame);
  world.sim.SetCursorPos(Point{dice.Roll(0, 1599), dice.Roll(0, 999)});
  switch (dice.Roll(0, 9)) {
    case 0:
      world.sim.SetPhysicalButton(MouseButton::kLeft, true);
      break;
    case 1:
      world.sim.SetPhysicalButton(MouseButton::kRight, true);
      break;
    case 2: {
      const int left = dice.Roll(-200, 1400);
      const int top = dice.Roll(-200, 800);
      world.sim.Activate(world.sim.AddWindow(
          "Editor", "Notes", Rect{left, top, left + dice.Roll(50, 900), top + dice.Roll(50, 700)}));
      break;
    }
    case 3:
      world.sim.Minimize(world.browser.frame);
      break;
    default:
      break;
  }
}

void PlaceWindow(Dice& dice, GameWorld& world) {
  // Mostly on the screen, sometimes partly or wholly beyond its edges.
  if (dice.Chance(30)) {
    world.sim.MoveWindow(world.browser.frame, dice.Roll(-600, 1500), dice.Roll(-400, 900));
  } else {
    world.sim.MoveWindow(world.browser.frame, dice.Roll(0, 800), dice.Roll(0, 400));
  }
  world.sim.ResizeWindow(world.browser.frame, dice.Roll(120, 1400), dice.Roll(100, 1000));
}

void ExpectSound(const GameWorld& world, const std::string& what) {
  for (const PressRecord& p : world.desktop.presses()) {
    EXPECT_TRUE(p.inside && p.in_front && !p.user_holds) << what << ": " << ToString(p);
  }
}

Point RandomTarget(Dice& dice, const Rect& frame) {
  switch (dice.Roll(0, 7)) {
    case 0:
      return kUnsetPoint;
    case 1:
      return Point{0, 0};
    case 2:
      return Point{dice.Roll(-50, 5), dice.Roll(-50, 1500)};
    case 3:
      return Point{dice.Roll(-100, 1500), dice.Roll(-100, 1100)};
    default:
      return Point{dice.Roll(0, frame.Width()), dice.Roll(0, frame.Height())};
  }
}

// Thousands of move lists on random windows, without reading the screen: the
// located game area is set as a read would leave it.
TEST(ClickProperty, RandomMovesOnRandomWindowsClickOnlyTheGameInFront) {
  constexpr int kCases = 4000;
  Dice dice(20261213);
  GameWorld world;
  int presses = 0;
  for (int k = 0; k < kCases; ++k) {
    const std::string what = "case " + std::to_string(k);
    PlaceWindow(dice, world);
    world.screen->hwnd = dice.Chance(95) ? world.browser.frame : kNoWindow;
    Rect frame;
    world.sim.GetWindowRect(world.browser.frame, &frame);
    world.screen->originX = dice.Chance(95) ? dice.Roll(-300, frame.Width()) : 0;
    world.screen->originY = dice.Chance(95) ? dice.Roll(-300, frame.Height()) : 0;
    world.screen->BuildRegionTable();
    for (Point& p : g_targetPoints) p = RandomTarget(dice, frame);
    g_autoPlayActive = dice.Chance(90);
    g_singleHintMode = dice.Chance(20);
    g_settings.AlwaysPlayAgain = dice.Chance(70);
    std::vector<int32_t> moves(static_cast<size_t>(dice.Roll(0, 3)));
    for (int32_t& code : moves) code = dice.Chance(50) ? kClickTargetsMove : dice.Roll(-2, 12);
    UserActs(dice, world);

    world.desktop.ClearPresses();
    ExecuteMoves(*world.screen, world.desktop, world.random, moves);
    ExpectSound(world, what);
    presses += static_cast<int>(world.desktop.presses().size());
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(presses, kCases / 4) << "the cases click often enough to mean something";
}

// Full play steps on random screens: the game's screens with damage painted
// over them, in windows of random size and place.
TEST(ClickProperty, RandomScreensReadAndPlayedClickOnlyTheGameInFront) {
  constexpr int kCases = 150;
  Dice dice(7);
  int presses = 0;
  for (int k = 0; k < kCases; ++k) {
    const std::string what = "case " + std::to_string(k);
    const Rect frame{dice.Roll(-300, 900), dice.Roll(-200, 500), 0, 0};
    const Size size{dice.Roll(fuzz::kMinPageWidth, fuzz::kMaxPageWidth),
                    dice.Roll(fuzz::kMinPageHeight, fuzz::kMaxPageHeight)};
    GameWorld world(Rect{frame.left, frame.top, frame.left + size.width, frame.top + size.height},
                    static_cast<uint32_t>(dice.Roll(0, 1 << 30)) * 4u, static_cast<uint32_t>(k));
    const std::vector<uint8_t> bytes = dice.Bytes(static_cast<size_t>(dice.Roll(8, 120)));
    fuzz::ByteSource source(bytes.data(), bytes.size());
    world.Show(fuzz::PageFromBytes(source, size).picture);
    g_settings.ReplayLevels = dice.Roll(0, 2);
    g_settings.AlwaysPlayAgain = dice.Chance(70);
    world.Locate(3);
    g_autoPlayActive = true;
    for (int step = 0; step < 2; ++step) {
      UserActs(dice, world);
      world.desktop.ClearPresses();
      world.PlayOneStep();
      ExpectSound(world, what + ", step " + std::to_string(step));
      presses += static_cast<int>(world.desktop.presses().size());
    }
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(presses, 10) << "some screens are read and played";
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The cursor cannot leave the screen: a point of the window beyond the
// screen's edge would be pressed at the edge, outside the window.
TEST(ClickProperty, PointsBeyondTheScreenEdgeAreNotClicked) {
  struct Case {
    const char* where;
    Rect frame;
    Point target;  // window-relative
    bool clicked;
  } cases[] = {
      {"left of the screen", Rect{-300, 100, 500, 700}, Point{100, 300}, false},
      {"on the screen", Rect{-300, 100, 500, 700}, Point{400, 300}, true},
      {"below the screen", Rect{200, 700, 1000, 1300}, Point{300, 400}, false},
      {"right of the screen", Rect{1300, 100, 2100, 700}, Point{500, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    GameWorld world(c.frame);
    world.screen->hwnd = world.browser.frame;
    world.screen->originX = 50;
    world.screen->originY = 50;
    g_autoPlayActive = true;
    g_targetPoints = {c.target, kUnsetPoint, kUnsetPoint, kUnsetPoint};
    ExecuteMoves(*world.screen, world.desktop, world.random, {kClickTargetsMove});
    EXPECT_EQ(world.desktop.presses().size(), c.clicked ? 1u : 0u);
    ExpectSound(world, c.where);
  }
}

}  // namespace
}  // namespace velmora
