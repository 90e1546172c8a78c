// The X server goes away under a running assistant: every read, click and
// timer tick after that fails quietly (no game, nothing clicked, no crash),
// the backend says the connection is lost so the window can tell the user,
// and the settings file is left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/play_cycle.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "input/move_execution.h"
#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"
#include "reliability/game_world.h"
#include "reliability/manual_timers.h"
#include "reliability/read_all.h"
#include "settings/settings.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ManualTimers;
using testing::ReadAll;

TEST(XServerLoss, EverythingAfterTheServerDiesFailsQuietly) {
  std::string error;
  auto server = x11::testing::PrivateXServer::Start(800, 600, &error);
  if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
  std::unique_ptr<x11::X11Desktop> desktop = x11::X11Desktop::Connect(server->display(), &error);
  ASSERT_NE(desktop, nullptr) << error;

  testing::ResetProcessState();
  const fs::path folder =
      fs::temp_directory_path() / ("velmora-xloss-" + server->display().substr(1));
  fs::create_directories(folder);
  const fs::path settings_file = folder / "Tarnwick.ini";
  const std::string settings_text = "[SPEED]\nPlaySpeed:=7\n";
  std::ofstream(settings_file, std::ios::binary) << settings_text;
  LoadSettings(settings_file.string());

  GameScreen screen(*desktop);
  Engine engine;
  ManualTimers timers;
  testing::QuietView view;
  SeededRandom random(1);
  PlayCycle cycle(*desktop, screen, engine, timers, view, timers, random);
  cycle.Start();
  cycle.OnTimer(kMonitorTimer);
  EXPECT_EQ(view.status[0], "Game Not Found") << "an empty server shows no game";

  server->Kill();
  EXPECT_EQ(screen.ReadScreen(), "..........");
  EXPECT_FALSE(screen.HasGameWindow());
  g_autoPlayActive = true;
  g_targetPoints = {Point{10, 10}, Point{20, 20}, Point{30, 30}, Point{40, 40}};
  EXPECT_TRUE(ExecuteMoves(screen, *desktop, random, {kClickTargetsMove, 2}));
  g_autoPlayActive = false;
  for (int tick = 0; tick < 5; ++tick) {
    cycle.OnTimer(kMonitorTimer);
    cycle.OnTimer(kShowPlayTimeTimer);
  }
  cycle.ToggleAutoPlay();
  EXPECT_FALSE(g_autoPlayActive) << "automatic play cannot start without a game";
  EXPECT_EQ(view.status[0], "Game Not Found");
  EXPECT_TRUE(desktop->ConnectionLost()) << "the window can tell the user why";
  EXPECT_EQ(ReadAll(settings_file), settings_text);

  desktop.reset();
  testing::ResetProcessState();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace velmora
