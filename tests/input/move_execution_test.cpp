#include "input/move_execution.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "platform/desktop_wrapper.h"
#include "platform/sim/sim_desktop.h"
#include "platform/window_utils.h"
#include "settings/settings.h"
#include "support/fault_injection_desktop.h"

namespace velmora {
namespace {

constexpr Rect kFrame{100, 50, 1100, 850};

// Where the primary button went down, in screen coordinates.
std::vector<Point> ClickPoints(const SimDesktop& desktop) {
  std::vector<Point> points;
  Point cursor{-1, -1};
  for (const SimEvent& e : desktop.events()) {
    if (e.kind == SimEvent::Kind::kMouseMove && points.size() < 1000) cursor = e.point;
    if (e.kind == SimEvent::Kind::kMouseButton && e.down) points.push_back(cursor);
  }
  return points;
}

bool InBox(Point screen, Point target) {
  const int x = screen.x - kFrame.left, y = screen.y - kFrame.top;
  return x >= target.x - 3 && x <= target.x + 2 && y >= target.y - 3 && y <= target.y + 2;
}

class MoveExecutionTest : public ::testing::Test {
 protected:
  MoveExecutionTest() : desktop_(), screen_(desktop_) {}

  void SetUp() override {
    ResetEngineState();
    g_settings = Settings{};
    g_autoPlayActive = true;
    g_singleHintMode = false;
    window_ = desktop_.AddWindow("Chromium", "Practice", kFrame);
    desktop_.Activate(window_);
    desktop_.SetCursorPos(Point{5, 5});
    screen_.hwnd = window_;
    screen_.originX = 300;
    screen_.originY = 100;
    screen_.BuildRegionTable();
  }

  void TearDown() override {
    g_autoPlayActive = false;
    ResetEngineState();
  }

  SimDesktop desktop_;
  GameScreen screen_;
  WindowId window_ = kNoWindow;
  SeededRandom random_{3};
};

TEST_F(MoveExecutionTest, FourTargetPointsAreClickedInOrderAndServeTheQueuedOrder) {
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  g_orderQueue = {mainType(false, 1, 2, 0, 10, 10), mainType(false, 3, 4, 0, 20, 20)};
  g_directDecision = false;
  const TargetPoints targets = g_targetPoints;
  ExecuteMoves(screen_, desktop_, random_, {kClickTargetsMove});
  const auto clicks = ClickPoints(desktop_);
  ASSERT_EQ(clicks.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(InBox(clicks[i], targets[i])) << i;
  EXPECT_EQ(g_orderQueue.size(), 1u);
  EXPECT_EQ(g_orderQueue[0].row, 1) << "the newest order was served";
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
  EXPECT_EQ(desktop_.CursorPos(), (Point{5, 5})) << "the cursor goes back";
}

TEST_F(MoveExecutionTest, WhichTargetPointsAreClickedAndWhenTheQueueShrinks) {
  struct Case {
    const char* name;
    TargetPoints points;
    bool direct;
    size_t clicks;
    size_t queue_after;
  } cases[] = {
      {"unset and (0,0) skipped",
       {Point{100, 200}, kUnsetPoint, Point{0, 0}, Point{300, 400}},
       false,
       2,
       2},
      {"2 px from the left edge skipped",
       {Point{2, 200}, Point{3, 200}, Point{9, 9}, Point{50, 50}},
       false,
       3,
       2},
      {"the far edge counts as inside",
       {Point{997, 797}, Point{998, 798}, Point{9, 9}, Point{50, 50}},
       false,
       3,
       2},
      {"a direct decision serves no order",
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       true,
       4,
       2},
  };
  for (const auto& c : cases) {
    desktop_.ClearEvents();
    g_targetPoints = c.points;
    g_directDecision = c.direct;
    g_orderQueue = {mainType(false, 1, 2, 0, 10, 10), mainType(false, 3, 4, 0, 20, 20)};
    MoveOutcome outcome;
    outcome.clicks_sent = -1;
    EXPECT_TRUE(ExecuteMoves(screen_, desktop_, random_, {kClickTargetsMove}, &outcome)) << c.name;
    EXPECT_EQ(ClickPoints(desktop_).size(), c.clicks) << c.name;
    EXPECT_EQ(outcome.clicks_sent, static_cast<int>(c.clicks)) << c.name;
    EXPECT_EQ(g_orderQueue.size(), c.queue_after) << c.name;
    EXPECT_EQ(g_targetPoints, kUnsetTargets) << c.name;
  }
}

TEST_F(MoveExecutionTest, APointCoveredByAnotherWindowStopsTheListAndNamesThatWindow) {
  // The third target, window point (300, 400), is screen point (400, 450).
  struct Case {
    const char* name;
    bool child_of_game;
    const char* class_name;
    const char* title;
    size_t clicks;
  } cases[] = {
      {"a user's window", false, "Gedit", "notes.txt", 2},
      {"the assistant's own window", false, "velmora", "Velmora 1.9 - Ruvo version", 2},
      {"a part of the game window itself", true, "Chrome_RenderWidgetHostHWND", "", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    desktop_.ClearEvents();
    const WindowId cover =
        c.child_of_game
            ? desktop_.AddChild(window_, c.class_name, c.title, Rect{290, 390, 350, 450})
            : desktop_.AddWindow(c.class_name, c.title, Rect{390, 440, 450, 500});
    desktop_.Activate(window_);
    // In front of the game that has the focus, as a window kept on top is.
    desktop_.Raise(TopLevelWindow(desktop_, cover));
    g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
    g_directDecision = false;
    g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
    MoveOutcome outcome;
    EXPECT_TRUE(ExecuteMoves(screen_, desktop_, random_, {kClickTargetsMove}, &outcome));
    const auto clicks = ClickPoints(desktop_);
    EXPECT_EQ(clicks.size(), c.clicks);
    EXPECT_EQ(outcome.clicks_sent, static_cast<int>(c.clicks));
    for (const Point& p : clicks) {
      EXPECT_EQ(TopLevelWindow(desktop_, desktop_.WindowFromPoint(p)), window_)
          << p.x << "," << p.y;
    }
    if (c.child_of_game) {
      EXPECT_EQ(outcome.not_sent, "");
      EXPECT_TRUE(g_orderQueue.empty()) << "all four arrived: the order is served";
    } else {
      char id[32];
      std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(cover));
      const size_t is = outcome.not_sent.find(" is");
      ASSERT_NE(is, std::string::npos) << outcome.not_sent;
      const std::string point = outcome.not_sent.substr(0, is);
      EXPECT_EQ(outcome.not_sent.substr(is), std::string(" is covered by window ") + id + " \"" +
                                                 c.title + "\" (class " + c.class_name + ")");
      EXPECT_EQ(point.rfind("the point ", 0), 0u) << outcome.not_sent;
      EXPECT_EQ(g_orderQueue.size(), 1u) << "an order half clicked is not served";
    }
    EXPECT_EQ(outcome.cut, "") << "a covered point is no cut";
    EXPECT_EQ(g_targetPoints, kUnsetTargets);
    desktop_.Close(cover);
  }
}

struct NoClickCase {
  const char* name;
  bool auto_play;
  bool in_front;
  bool button_held;
  bool area_known;
};

class MoveExecutionNoClickTest : public MoveExecutionTest,
                                 public ::testing::WithParamInterface<NoClickCase> {};

TEST_P(MoveExecutionNoClickTest, NothingIsClickedUnlessPlayIsOnTheGameInFrontAndTheButtonFree) {
  const NoClickCase& c = GetParam();
  g_autoPlayActive = c.auto_play;
  if (!c.in_front) desktop_.Activate(desktop_.AddWindow("Editor", "notes", Rect{0, 0, 500, 500}));
  desktop_.SetPhysicalButton(MouseButton::kLeft, c.button_held);
  if (!c.area_known) screen_.originX = 0;
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  desktop_.ClearEvents();
  MoveOutcome outcome;
  outcome.clicks_sent = -1;
  EXPECT_TRUE(ExecuteMoves(screen_, desktop_, random_, {kClickTargetsMove}, &outcome));
  EXPECT_EQ(outcome.clicks_sent, 0);
  ExecuteMoves(screen_, desktop_, random_, {5});
  EXPECT_TRUE(desktop_.events().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MoveExecutionNoClickTest,
    ::testing::Values(NoClickCase{"automatic play off", false, true, false, true},
                      NoClickCase{"another window in front", true, false, false, true},
                      NoClickCase{"user holds the primary button", true, true, true, true},
                      NoClickCase{"game area not known", true, true, false, false}));

TEST_F(MoveExecutionTest, PlayAgainButtonOnlyWhenPlayingAgainOrForASingleHint) {
  struct Case {
    bool always_play_again;
    bool single_hint;
    size_t clicks;
  } cases[] = {{false, false, 1}, {true, false, 3}, {false, true, 3}};
  for (const auto& c : cases) {
    g_settings.AlwaysPlayAgain = c.always_play_again;
    g_singleHintMode = c.single_hint;
    desktop_.ClearEvents();
    // The list stops at code 7: the code before it is clicked, the ones after are dropped.
    ExecuteMoves(screen_, desktop_, random_, {5, 7, 4});
    const auto clicks = ClickPoints(desktop_);
    ASSERT_EQ(clicks.size(), c.clicks);
    const Rect& region5 = screen_.regions[5];
    EXPECT_GE(clicks[0].x - kFrame.left, region5.left);
    EXPECT_LT(clicks[0].x - kFrame.left, region5.right);
    EXPECT_GE(clicks[0].y - kFrame.top, region5.top);
    EXPECT_LT(clicks[0].y - kFrame.top, region5.bottom);
  }
}

TEST_F(MoveExecutionTest, ARegionOutsideTheWindowIsSkipped) {
  screen_.originX = 900;  // region 2 then reaches past the window's right edge
  screen_.BuildRegionTable();
  ExecuteMoves(screen_, desktop_, random_, {2});
  EXPECT_TRUE(ClickPoints(desktop_).empty());
}

// Closes the game window as soon as the first click has been released.
class ClosingDesktop final : public DesktopWrapper {
 public:
  ClosingDesktop(SimDesktop* target, WindowId window)
      : DesktopWrapper(target), sim_(target), window_(window) {}
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (!down) sim_->Close(window_);
    return sent;
  }

 private:
  SimDesktop* sim_;
  WindowId window_;
};

TEST_F(MoveExecutionTest, AWindowClosedMidListGetsNoMoreClicks) {
  ClosingDesktop closing(&desktop_, window_);
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
  ExecuteMoves(screen_, closing, random_, {kClickTargetsMove});
  EXPECT_EQ(ClickPoints(desktop_).size(), 1u);
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
}

// Presses the user's primary button (or brings another window to the front)
// once the first click of a sequence has been released.
class InterruptingDesktop final : public DesktopWrapper {
 public:
  InterruptingDesktop(SimDesktop* target, bool take_front)
      : DesktopWrapper(target), sim_(target), take_front_(take_front) {}
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (down) return sent;
    if (take_front_) {
      sim_->Activate(sim_->AddWindow("Editor", "notes", Rect{0, 0, 50, 50}));
    } else {
      sim_->SetPhysicalButton(MouseButton::kLeft, true);
    }
    return sent;
  }

 private:
  SimDesktop* sim_;
  bool take_front_;
};

class MoveExecutionTakeOverTest : public MoveExecutionTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(MoveExecutionTakeOverTest, TheUserTakingOverMidSequenceStopsTheRemainingClicks) {
  const bool take_front = GetParam();
  InterruptingDesktop interrupting(&desktop_, take_front);
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
  desktop_.ClearEvents();
  ExecuteMoves(screen_, interrupting, random_, {kClickTargetsMove});
  EXPECT_EQ(ClickPoints(desktop_).size(), 1u);
  EXPECT_EQ(g_orderQueue.size(), 1u) << "an interrupted sequence serves no order";
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
}

INSTANTIATE_TEST_SUITE_P(ButtonHeldOrFrontTaken, MoveExecutionTakeOverTest, ::testing::Bool());

// Takes the list from velmora after the given number of clicks: the user's
// primary button goes down, or another window (or none) takes the focus.
class CuttingDesktop final : public DesktopWrapper {
 public:
  enum class How { kNone, kButton, kFront, kFocusToNoWindow };
  CuttingDesktop(SimDesktop* target, How how, int after_clicks, WindowId front)
      : DesktopWrapper(target), sim_(target), how_(how), after_(after_clicks), front_(front) {}
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (down || ++released_ != after_) return sent;
    if (how_ == How::kButton) sim_->SetPhysicalButton(MouseButton::kLeft, true);
    if (how_ == How::kFront) sim_->Activate(front_);
    if (how_ == How::kFocusToNoWindow) sim_->ClearFocus();
    return sent;
  }

 private:
  SimDesktop* sim_;
  How how_;
  int after_;
  WindowId front_;
  int released_ = 0;
};

TEST_F(MoveExecutionTest, AListCutShortSaysAfterWhichClickAndWhy) {
  const WindowId editor = desktop_.AddWindow("Gedit", "notes \"draft\".txt", Rect{0, 0, 50, 50});
  char editor_id[32];
  std::snprintf(editor_id, sizeof editor_id, "0x%llx", static_cast<unsigned long long>(editor));
  const std::string editor_text = std::string("window ") + editor_id +
                                  " \"notes \\\"draft\\\".txt\" (class Gedit) came to the front";
  using How = CuttingDesktop::How;
  struct Case {
    const char* name;
    How how;
    int after;
    TargetPoints points;
    std::string why;
    int clicks;
    int before_point;
  } cases[] = {
      {"button after the first click",
       How::kButton,
       1,
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       "the primary mouse button is down",
       1,
       1},
      {"another window after the third click",
       How::kFront,
       3,
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       editor_text,
       3,
       3},
      {"button after two clicks, an unset point between",
       How::kButton,
       2,
       {Point{100, 200}, kUnsetPoint, Point{300, 400}, Point{700, 600}},
       "the primary mouse button is down",
       2,
       3},
      {"the focus resting on no window cuts nothing",
       How::kFocusToNoWindow,
       1,
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       "",
       4,
       -1},
      {"the last click made: nothing left to cut",
       How::kButton,
       4,
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       "",
       4,
       -1},
      {"a list played to its end",
       How::kNone,
       0,
       {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}},
       "",
       4,
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop_.SetPhysicalButton(MouseButton::kLeft, false);
    desktop_.Activate(window_);
    desktop_.ClearEvents();
    CuttingDesktop cutting(&desktop_, c.how, c.after, editor);
    g_targetPoints = c.points;
    g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
    MoveOutcome outcome;
    EXPECT_TRUE(ExecuteMoves(screen_, cutting, random_, {kClickTargetsMove}, &outcome));
    EXPECT_EQ(outcome.cut, c.why);
    EXPECT_EQ(outcome.cut_before_point, c.before_point);
    EXPECT_EQ(outcome.clicks_sent, c.clicks);
    EXPECT_EQ(static_cast<int>(ClickPoints(desktop_).size()), c.clicks);
    EXPECT_EQ(outcome.not_sent, "") << "a cut list is not a refused one";
  }
  desktop_.SetPhysicalButton(MouseButton::kLeft, false);
}

// A refused click is told as such, never as a cut.
TEST_F(MoveExecutionTest, ARefusedClickIsNoCut) {
  testing::FaultInjectionDesktop refusing(&desktop_);
  refusing.RefuseInputEvent(testing::FaultInjectionDesktop::InputKind::kMouseButton, 3,
                            /*and_later=*/true);
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  MoveOutcome outcome;
  EXPECT_FALSE(ExecuteMoves(screen_, refusing, random_, {kClickTargetsMove}, &outcome));
  EXPECT_NE(outcome.not_sent, "");
  EXPECT_EQ(outcome.cut, "");
  EXPECT_EQ(outcome.cut_before_point, -1);
}

struct RefusalCase {
  const char* name;
  std::vector<int32_t> moves;
  int first_refused;  // button event, counting from 1
  int clicks_sent;
  size_t presses_delivered;
};

class MoveExecutionRefusedTest : public MoveExecutionTest,
                                 public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MoveExecutionRefusedTest, RefusedInputIsNeitherCountedNorServesTheOrder) {
  const RefusalCase& c = GetParam();
  desktop_.ClearEvents();
  // As a window system that stops taking synthetic input midway.
  testing::FaultInjectionDesktop refusing(&desktop_);
  refusing.RefuseInputEvent(testing::FaultInjectionDesktop::InputKind::kMouseButton,
                            c.first_refused, /*and_later=*/true);
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
  MoveOutcome outcome;
  EXPECT_FALSE(ExecuteMoves(screen_, refusing, random_, c.moves, &outcome));
  EXPECT_EQ(outcome.clicks_sent, c.clicks_sent);
  EXPECT_NE(outcome.not_sent, "");
  EXPECT_EQ(g_orderQueue.size(), 1u);
  // Nothing after the refusal was tried: the move list stopped there.
  EXPECT_EQ(ClickPoints(desktop_).size(), c.presses_delivered);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, MoveExecutionRefusedTest,
    ::testing::Values(RefusalCase{"first press refused", {kClickTargetsMove}, 1, 0, 0},
                      RefusalCase{"third click's press refused", {kClickTargetsMove}, 5, 2, 2},
                      RefusalCase{"second click's release refused", {kClickTargetsMove}, 4, 1, 2},
                      RefusalCase{"region press refused", {5, 4}, 1, 0, 0}));

// As on an X server without XTEST: not one event goes out, and the list
// stops at its first click.
TEST_F(MoveExecutionTest, WithoutSyntheticInputNothingIsClickedOrCounted) {
  testing::FaultInjectionDesktop no_input(&desktop_);
  no_input.SetInputRefused(true);
  desktop_.ClearEvents();
  g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
  g_orderQueue = {mainType(false, 1, 2, 0, 10, 10)};
  MoveOutcome outcome;
  EXPECT_FALSE(ExecuteMoves(screen_, no_input, random_, {5, kClickTargetsMove}, &outcome));
  EXPECT_EQ(outcome.clicks_sent, 0);
  EXPECT_NE(outcome.not_sent, "");
  EXPECT_TRUE(desktop_.events().empty());
  EXPECT_EQ(g_orderQueue.size(), 1u) << "an order no click reached is not served";
}

// Hands the focus to `to` whenever the cursor is put back after a click, as a
// desktop whose focus follows the mouse does when the cursor lands on that
// window; kNoWindow stands for the moment between, when twm has taken the
// focus from the game and given it to the pointer root, before the window
// under the cursor takes it.
class FocusFollowsMouseDesktop final : public DesktopWrapper {
 public:
  FocusFollowsMouseDesktop(SimDesktop* target, WindowId to)
      : DesktopWrapper(target), sim_(target), to_(to) {}
  bool SendMouseButton(MouseButton button, bool down) override {
    const bool sent = DesktopWrapper::SendMouseButton(button, down);
    if (!down) {
      if (to_ == kNoWindow) {
        sim_->ClearFocus();
      } else {
        sim_->Activate(to_);
      }
    }
    return sent;
  }

 private:
  SimDesktop* sim_;
  WindowId to_;
};

TEST_F(MoveExecutionTest, TheFocusGoingToTheAssistantsOwnWindowOrNowhereDoesNotStopTheList) {
  const WindowId own = desktop_.AddWindow("velmora", "Velmora", Rect{1200, 0, 1430, 330});
  const WindowId other = desktop_.AddWindow("Editor", "notes", Rect{1200, 400, 1500, 700});
  screen_.SetOwnWindows({own});
  struct Case {
    const char* name;
    WindowId focus_to;
    size_t clicks;
  };
  const Case cases[] = {{"the assistant's own window", own, 4},
                        {"no window, as the cursor crosses to the assistant", kNoWindow, 4},
                        {"another program", other, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    desktop_.Activate(window_);
    desktop_.ClearEvents();
    FocusFollowsMouseDesktop focus_follows(&desktop_, c.focus_to);
    g_targetPoints = {Point{100, 200}, Point{150, 250}, Point{300, 400}, Point{700, 600}};
    ExecuteMoves(screen_, focus_follows, random_, {9});
    EXPECT_EQ(ClickPoints(desktop_).size(), c.clicks);
  }
}

TEST_F(MoveExecutionTest, BringGameToFrontActivatesTheGameWindow) {
  desktop_.Activate(desktop_.AddWindow("Editor", "notes", Rect{0, 0, 500, 500}));
  EXPECT_TRUE(BringGameToFront(screen_, desktop_));
  EXPECT_EQ(desktop_.ForegroundWindow(), window_);
  ClearTargetPoints();
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
}

}  // namespace
}  // namespace velmora
