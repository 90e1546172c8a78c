// Automatic play on a real X server, with and without XTEST: the game's title
// screen in a browser-classed window of a server of the test's own. With the
// extension the button is clicked and logged as moves; without it not one
// event goes out, nothing is logged or counted as clicked, and every stopped
// list is logged as not sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/game_scenes.h"
#include "app/play_cycle.h"
#include "engine/engine.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "platform/x11/private_x_server.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"
#include "reliability/game_world.h"
#include "reliability/manual_timers.h"
#include "reliability/read_all.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ManualTimers;
using testing::ReadAll;

struct ServerCase {
  const char* name;
  std::vector<std::string> arguments;
  bool input;  // whether the server takes synthetic input
};

class X11AutoPlayInputTest : public ::testing::TestWithParam<ServerCase> {
 protected:
  void SetUp() override { testing::ResetProcessState(); }
  void TearDown() override { testing::ResetProcessState(); }
};

TEST_P(X11AutoPlayInputTest, ClicksAreLoggedOnlyWhenTheServerTakesThem) {
  const ServerCase& c = GetParam();
  std::string error;
  auto server = x11::testing::PrivateXServer::Start(1024, 768, &error, c.arguments);
  if (server == nullptr) GTEST_SKIP() << "no Xvfb to start: " << error;
  std::unique_ptr<x11::X11Desktop> desktop = x11::X11Desktop::Connect(server->display(), &error);
  ASSERT_NE(desktop, nullptr) << error;
  ASSERT_EQ(desktop->InputAvailable(), c.input);

  // No window manager here: the window stands exactly where it is asked.
  x11::testing::PlainWindowOptions options;
  options.title = "Cakes - Chromium";
  options.class_name = "Chromium";
  options.frame_hint = testing::kWorldFrame;
  options.picture = testing::TitleScreen(
      Size{testing::kWorldFrame.Width(), testing::kWorldFrame.Height()}, testing::kWorldOrigin);
  auto browser = x11::testing::PlainWindow::Create(server->display(), options, &error);
  ASSERT_NE(browser, nullptr) << error;

  const fs::path log_path =
      fs::temp_directory_path() / ("velmora-x11-autoplay-" + server->display().substr(1) + ".log");
  fs::remove(log_path);
  std::unique_ptr<ActivityLog> log = ActivityLog::Open(log_path.string());
  ASSERT_NE(log, nullptr);

  GameScreen screen(*desktop);
  Engine engine;
  ManualTimers timers;
  testing::QuietView view;
  SeededRandom random(3);
  PlayCycle cycle(*desktop, screen, engine, timers, view, timers, random);
  cycle.SetActivityLog(log.get());
  cycle.Start();
  for (int tick = 0; tick < 8 && !screen.IsGameAreaKnown(); ++tick) cycle.OnTimer(kMonitorTimer);
  ASSERT_TRUE(screen.IsGameAreaKnown()) << "status: " << view.status[0];
  ASSERT_TRUE(desktop->SetForegroundWindow(browser->id()));
  const Point cursor_before = desktop->CursorPos();

  cycle.ToggleAutoPlay();
  ASSERT_TRUE(g_autoPlayActive);
  // Every armed timer fires in each round, as if its period had passed.
  for (int round = 0; round < 12; ++round) {
    std::vector<int> due;
    for (const auto& [id, period] : timers.armed) due.push_back(id);
    for (int id : due) cycle.OnTimer(id);
    engine.WaitForWorker();
  }
  cycle.ToggleAutoPlay();
  engine.WaitForWorker();
  cycle.SetActivityLog(nullptr);
  log.reset();
  const std::string text = ReadAll(log_path);
  fs::remove(log_path);

  if (c.input) {
    EXPECT_NE(text.find(" moves list="), std::string::npos) << text;
    EXPECT_NE(desktop->CursorPos(), cursor_before) << "the clicks moved the pointer";
  } else {
    EXPECT_EQ(text.find(" moves list="), std::string::npos) << "nothing logged as clicked\n"
                                                            << text;
    EXPECT_NE(text.find(" not-sent list="), std::string::npos) << text;
    EXPECT_NE(text.find("why=\"not sent: "), std::string::npos) << text;
    EXPECT_EQ(desktop->CursorPos(), cursor_before) << "not one event went out";
  }
  EXPECT_FALSE(desktop->ConnectionLost());
}

INSTANTIATE_TEST_SUITE_P(
    Servers, X11AutoPlayInputTest,
    ::testing::Values(ServerCase{"WithXtest", {"+extension", "XTEST"}, true},
                      ServerCase{"WithoutXtest", {"-extension", "XTEST"}, false}),
    [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
