#include "support/process_state_guard.h"

#include <gtest/gtest.h>

#include "app/play_state.h"
#include "engine/engine_state.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "imaging/matching.h"
#include "settings/settings.h"

namespace velmora {
namespace {

void DirtyEverything() {
  g_settings.PlaySpeed = 9;
  g_settings.AlwaysOnTop = false;
  g_autoPlayActive = true;
  g_singleHintMode = true;
  g_gamesPlayed = 4;
  g_screenKind = 5;
  g_colorTolerance = 45;
  g_lockedGameWindow = 77;
  g_targetPoints[0] = Point{10, 10};
  g_plankObjects.push_back(Point{3, 4});
}

void ExpectClean() {
  EXPECT_EQ(g_settings.PlaySpeed, Settings{}.PlaySpeed);
  EXPECT_EQ(g_settings.AlwaysOnTop, Settings{}.AlwaysOnTop);
  EXPECT_FALSE(g_autoPlayActive);
  EXPECT_FALSE(g_singleHintMode);
  EXPECT_EQ(g_gamesPlayed, 0);
  EXPECT_EQ(g_screenKind, kScreenNone);
  EXPECT_EQ(g_colorTolerance, 0);
  EXPECT_EQ(g_lockedGameWindow, kNoWindow);
  EXPECT_EQ(g_targetPoints, kUnsetTargets);
  EXPECT_TRUE(g_plankObjects.empty());
}

TEST(ProcessStateGuardTest, ResetPutsEveryLayerBackToItsStart) {
  DirtyEverything();
  testing::ResetProcessState();
  ExpectClean();
}

// The guard resets before each case: a case that runs after one that left
// everything changed starts clean all the same.
bool g_dirtyCaseRan = false;

TEST(ProcessStateGuardTest, ACaseThatLeavesTheStateChanged) {
  DirtyEverything();
  g_dirtyCaseRan = true;
}

TEST(ProcessStateGuardTest, TheNextCaseStartsClean) {
  if (!g_dirtyCaseRan) GTEST_SKIP() << "runs after the case that leaves the state changed";
  ExpectClean();
}

}  // namespace
}  // namespace velmora
