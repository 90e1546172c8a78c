#include "support/process_state_guard.h"

#include <gtest/gtest.h>

#ifdef VELMORA_TEST_WITH_APP
#include "app/play_state.h"
#endif
#include "engine/engine_state.h"
#include "game/objects.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "settings/settings.h"

namespace velmora::testing {

namespace {

class ProcessStateGuard final : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

bool g_guardInstalled = false;

}  // namespace

void ResetProcessState() {
  ResetEngineState();
#ifdef VELMORA_TEST_WITH_APP
  ResetPlayCycleState();
#endif
  ResetRecognitionState();
  ClearObjectLists();
  g_lockedGameWindow = kNoWindow;
  g_autoPlayActive = false;
  g_singleHintMode = false;
  g_settings = Settings{};
}

void InstallProcessStateGuard() {
  if (g_guardInstalled) return;
  g_guardInstalled = true;
  // The listener list owns what is appended to it.
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateGuard);
}

}  // namespace velmora::testing
