// Automatic play for hours on the fake clock against a scripted game that
// moves on when it is clicked: title -> intro -> board -> result -> title. The
// counters must match the games the script played, the timers must neither
// drift nor pile up, and the pictures alive at the same point of each game
// must stay the same in number and bytes.
//
// By default the run is one hour, not the 24 hours of a long session: every
// step reads the whole window, and on the simulated desktop 24 hours (28,700
// steps at the slowest play speed) take about a minute, under the sanitizers
// several. One hour (about 1,200 steps, some 150 games) keeps the suite fast;
// the steady state is reached after the first game, so a longer run repeats
// the same steps. VELMORA_LONG_RUN_HOURS=24 in the environment runs the full
// day. The play-time limit of 24 hours is checked by the play cycle's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/game_scenes.h"
#include "app/play_cycle.h"
#include "app/play_state.h"
#include "game/play_flags.h"
#include "imaging/image.h"
#include "reliability/game_world.h"
#include "settings/settings.h"

namespace velmora {
namespace {

using testing::GameWorld;
using testing::PressRecord;

constexpr uint64_t kDefaultPlayedHours = 1;

uint64_t PlayedHours() {
  const char* hours = std::getenv("VELMORA_LONG_RUN_HOURS");
  if (hours == nullptr || *hours == '\0') return kDefaultPlayedHours;
  const long long value = std::atoll(hours);
  return value > 0 ? static_cast<uint64_t>(value) : kDefaultPlayedHours;
}
constexpr Point kOrigin = testing::kWorldOrigin;

Image IntroScreen(Size size, Point origin) {
  Image page = testing::BlankPage(size);
  testing::DrawPicture(page, 180, origin.x - 9, origin.y - 9);
  testing::DrawPicture(page, 181, origin.x + 230, origin.y + 470);
  return page;
}

// The game: shows one screen and goes to the next when the program clicks it
// (the board wants one served order, which takes three or four clicks).
class ScriptedGame {
 public:
  enum class Screen { kTitle, kIntro, kBoard, kResult };

  explicit ScriptedGame(GameWorld& world) : world_(world) { Show(); }

  // Looks at the presses since the last call and moves on.
  void Update() {
    const auto& presses = world_.desktop.presses();
    for (; seen_ < presses.size(); ++seen_) {
      const PressRecord& p = presses[seen_];
      EXPECT_TRUE(p.inside && p.on_top && p.in_front && !p.user_holds) << ToString(p);
      if (screen_ == Screen::kBoard && ++board_clicks_ < 3) continue;
      Advance();
    }
  }

  // The press log was cleared after Update.
  void ForgetPresses() { seen_ = 0; }

  int results_shown() const { return results_; }
  int wins_shown() const { return wins_; }
  Screen screen() const { return screen_; }

 private:
  void Advance() {
    switch (screen_) {
      case Screen::kTitle:
        screen_ = Screen::kIntro;
        break;
      case Screen::kIntro:
        screen_ = Screen::kBoard;
        board_clicks_ = 0;
        break;
      case Screen::kBoard:
        screen_ = Screen::kResult;
        won_ = results_ % 3 != 2;  // two wins, then a loss
        ++results_;
        if (won_) ++wins_;
        break;
      case Screen::kResult:
        screen_ = Screen::kTitle;
        break;
    }
    Show();
  }

  void Show() {
    const Size size = world_.frame_size();
    switch (screen_) {
      case Screen::kTitle:
        world_.Show(testing::TitleScreen(size, kOrigin));
        break;
      case Screen::kIntro:
        world_.Show(IntroScreen(size, kOrigin));
        break;
      case Screen::kBoard:
        world_.Show(testing::BoardWithReadyOrder(size, kOrigin));
        break;
      case Screen::kResult:
        world_.Show(testing::ResultScreen(size, kOrigin, won_, won_ ? 3 : 1));
        break;
    }
  }

  GameWorld& world_;
  Screen screen_ = Screen::kTitle;
  size_t seen_ = 0;
  int board_clicks_ = 0;
  int results_ = 0;
  int wins_ = 0;
  bool won_ = true;
};

int ArmedTimers(GameWorld& world) {
  int armed = 0;
  for (int id = kTrayHideTimer; id <= kStepFinishTimer; ++id) armed += world.timers().IsArmed(id);
  return armed;
}

TEST(LongRun, HoursOfAutomaticPlayKeepCountersTimersAndPicturesSteady) {
  GameWorld world;
  g_settings.PlaySpeed = 10;
  const uint32_t step_period = 10 * kStepPeriodPerSpeedMs;
  ScriptedGame game(world);
  world.cycle().Start();
  world.Run(1000);
  ASSERT_TRUE(world.screen->IsGameAreaKnown());
  world.cycle().ToggleAutoPlay();
  ASSERT_TRUE(g_autoPlayActive);
  world.timers().ClearArmings();

  // Pictures alive each time a new title screen comes up, after the first
  // game has filled every cache.
  std::vector<int64_t> live_counts;
  std::vector<int64_t> live_bytes;
  int max_armed = 0;
  ScriptedGame::Screen last = game.screen();
  const uint64_t hours = PlayedHours();
  const uint64_t slices = hours * 3600 * 1000 / 100;
  for (uint64_t k = 0; k < slices; ++k) {
    world.Run(100);
    game.Update();
    max_armed = std::max(max_armed, ArmedTimers(world));
    if (game.screen() == ScriptedGame::Screen::kTitle && last != game.screen() &&
        game.results_shown() >= 2) {
      live_counts.push_back(LiveImageCount());
      live_bytes.push_back(LiveImageBytes());
    }
    last = game.screen();
    // The presses are audited as they come; keep the log short.
    if (world.desktop.presses().size() > 1000) {
      world.desktop.ClearPresses();
      game.ForgetPresses();
    }
  }
  ASSERT_TRUE(g_autoPlayActive) << "nothing stopped the run";

  // Counters: one game per result screen, one win per won one. The first
  // result counts although no title was read before it, since g_inGame
  // starts true.
  ASSERT_GT(static_cast<uint64_t>(game.results_shown()), 100 * hours);
  EXPECT_EQ(g_gamesPlayed, game.results_shown());
  EXPECT_EQ(g_gamesWon, game.wins_shown());
  EXPECT_EQ(world.view.status[2], "Games: " + std::to_string(game.results_shown()));
  EXPECT_EQ(world.view.status[4], "Wins: " + std::to_string(game.wins_shown()));

  // Timers: a bounded set is armed, and every re-arming of the step timer
  // uses the exact period.
  EXPECT_LE(max_armed, 6);
  for (const auto& [id, period] : world.timers().armings()) {
    if (id == kStepTimer) {
      EXPECT_EQ(period, step_period);
    } else if (id == kMonitorTimer) {
      EXPECT_EQ(period, kMonitorPeriodMs);
    } else if (id == kStepFinishTimer) {
      EXPECT_EQ(period, kSearchPollMs);
    }
  }

  // Pictures: the same number alive at the start of every game, and no more
  // bytes late in the run than early (the kept button pictures differ a
  // little in size between a won and a lost result, so bytes may vary, but
  // must not grow).
  ASSERT_GE(live_counts.size(), 50u);
  EXPECT_EQ(*std::min_element(live_counts.begin(), live_counts.end()),
            *std::max_element(live_counts.begin(), live_counts.end()));
  const auto half = live_bytes.begin() + static_cast<std::ptrdiff_t>(live_bytes.size() / 2);
  EXPECT_EQ(*std::max_element(half, live_bytes.end()), *std::max_element(live_bytes.begin(), half));
}

}  // namespace
}  // namespace velmora
