// A desktop that takes no synthetic input (an X server without XTEST, say):
// automatic play goes on reading and deciding, but no click is counted as
// made, the activity log records each list as not sent and never as moves,
// and nothing reaches the desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/activity_log.h"
#include "app/game_scenes.h"
#include "game/play_flags.h"
#include "reliability/game_world.h"
#include "reliability/read_all.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;

TEST(RefusedInput, AutomaticPlayWithoutSyntheticInputLogsNotSentAndClicksNothing) {
  const fs::path log_path = fs::temp_directory_path() / "velmora-refused-input-activity.log";
  fs::remove(log_path);
  testing::GameWorld world;
  world.Show(testing::TitleScreen(world.frame_size(), testing::kWorldOrigin));
  world.faults.SetInputRefused(true);
  {
    std::unique_ptr<ActivityLog> log = ActivityLog::Open(log_path.string());
    ASSERT_NE(log, nullptr);
    world.cycle().SetActivityLog(log.get());
    world.cycle().Start();
    world.Run(1000);
    ASSERT_TRUE(world.screen->IsGameAreaKnown()) << "the game is still read";
    world.cycle().ToggleAutoPlay();
    ASSERT_TRUE(g_autoPlayActive);
    world.Run(10000);
    world.cycle().SetActivityLog(nullptr);
  }
  const std::string log = ReadAll(log_path);
  fs::remove(log_path);

  EXPECT_TRUE(world.sim.events().empty()) << "nothing reached the desktop";
  EXPECT_TRUE(world.desktop.presses().empty());
  EXPECT_NE(log.find(" not-sent list="), std::string::npos) << log;
  EXPECT_NE(log.find("why=\"not sent: "), std::string::npos) << log;
  EXPECT_EQ(log.find(" moves list="), std::string::npos) << "no list is logged as executed\n"
                                                         << log;
}

}  // namespace
}  // namespace velmora
