// What one monitoring read asks of a real X server: the requests it sends and
// the round trips it waits for, with the game shown in a browser-like window
// among other top-level windows. The figures hold for any number of other
// windows, so a question asked of each window in turn shows up here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/game_screen.h"
#include "game/read_memo.h"
#include "game/recognition_state.h"
#include "game/window_search.h"
#include "imaging/bitmap_ops.h"
#include "imaging/png_file.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x_session.h"

namespace velmora::x11::testing {
namespace {

// Where the page's screenshot sits in the 1000 x 800 window: below a band of
// browser controls, as in the recognition tests.
constexpr int kPageLeft = 40;
constexpr int kPageTop = 110;

Image BrowserPicture(const std::string& fixture) {
  Image window(1000, 800, 0xE8E4E0);
  if (fixture.empty()) return window;  // a page without the game
  const Image page =
      ReadPngFile(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/" + fixture + ".png");
  EXPECT_FALSE(page.empty()) << fixture;
  const int width = std::min(page.width(), window.width() - kPageLeft);
  const int height = std::min(page.height(), window.height() - kPageTop);
  for (int y = 0; y < height; ++y) {
    std::memcpy(window.Row(kPageTop + y) + static_cast<size_t>(kPageLeft) * 3, page.Row(y),
                static_cast<size_t>(width) * 3);
  }
  return window;
}

struct Counts {
  uint64_t requests = 0;
  uint64_t round_trips = 0;
  uint64_t listed = 0;  // top-level windows on the display, the test's and any others
};

// Where the assistant's own window stands: the read masks it where it lies
// on the game.
enum class Own { kNone, kBeside, kOverTheGame };

struct ReadCase {
  const char* name;
  const char* fixture;  // empty: an ordinary page, so every read searches the windows
  bool located;         // whether the read finds the game area
  Own own;
  uint64_t most_round_trips;
  // Requests may grow with the windows listed (a search sends its questions
  // about all of them together), round trips may not. The display may hold
  // windows of its own, such as a tray, so the allowance is per listed window.
  uint64_t most_requests;
  uint64_t most_requests_per_window;
};

class X11ReadTripsTest : public ::testing::TestWithParam<ReadCase> {
 protected:
  void SetUp() override {
    display_ = TestDisplay();
    if (display_.empty()) GTEST_SKIP() << "DISPLAY is not set";
    lock_ = std::make_unique<DisplayLock>(display_);
    std::string error;
    desktop_ = X11Desktop::Connect(display_, &error);
    ASSERT_NE(desktop_, nullptr) << error;
  }

  void TearDown() override { ResetRecognitionState(); }

  // A plain window of the given kind, mapped in front of those made before.
  PlainWindow* AddWindow(const std::string& title, const std::string& class_name, const Rect& frame,
                         Image picture = {}) {
    PlainWindowOptions options;
    options.title = title;
    options.class_name = class_name;
    options.frame_hint = frame;
    options.picture = std::move(picture);
    std::string error;
    windows_.push_back(PlainWindow::Create(display_, options, &error));
    EXPECT_NE(windows_.back(), nullptr) << error;
    return windows_.back().get();
  }

  // Large, titled windows that are no browser: each passes every test of the
  // window search but the last. Made after the browser, they stand in front
  // of it, so the search judges each of them.
  void AddOthers(int count) {
    for (int i = 0; i < count; ++i) {
      const int n = others_++;
      AddWindow("Notes " + std::to_string(n), "Mousepad",
                Rect{30 * n, 20 * n, 30 * n + 600, 20 * n + 500});
    }
  }

  // The counts of one steady read, after the reads that find the window, set
  // the lock and fill what is kept between reads.
  Counts SteadyRead(const ReadCase& c) {
    ResetRecognitionState();
    InvalidateReadMemos();
    GameScreen screen(*desktop_);
    if (own_ != nullptr) screen.SetOwnWindows({own_->id()});
    // Every window managed and listed before anything is counted.
    EXPECT_TRUE(WaitUntil([&] {
      for (const auto& window : windows_) {
        if (!Listed(*desktop_, window->id())) return false;
      }
      return true;
    })) << c.name;
    // The game must be in sight to be followed.
    if (c.located) browser_->Raise();
    // The assistant stays in front of the game, as it does.
    if (own_ != nullptr) {
      own_->Raise();
      EXPECT_TRUE(WaitUntil([&] { return ListedInFrontOf(*desktop_, own_->id(), browser_->id()); }))
          << c.name;
    }
    EXPECT_TRUE(WaitUntil([&] {
      screen.ReadScreen();
      return screen.hwnd == browser_->id() && screen.IsGameAreaKnown() == c.located;
    })) << c.name;
    for (int i = 0; i < 3; ++i) screen.ReadScreen();
    // The zoom reset is a one-off shortly after a window is first seen; the
    // reads that follow it for hours are the ones measured.
    g_zoomResetPending = false;
    screen.ReadScreen();
    // Steady: what the window manager changes on the root after windows come
    // and go (its lists, the focus) is asked again once it is told; the read
    // measured is one that two reads in a row agree on.
    Counts last{};
    for (int i = 0; i < 10; ++i) {
      const Counts read = CountOneRead(screen);
      if (i > 0 && read.requests == last.requests && read.round_trips == last.round_trips) break;
      last = read;
    }
    EXPECT_EQ(screen.IsGameAreaKnown(), c.located) << c.name;
    Rect game_rect;
    EXPECT_TRUE(desktop_->GetWindowRect(browser_->id(), &game_rect));
    if (c.located) {
      // What the play cycle's placement takes after the read, instead of
      // asking: the rectangles as the read asked them.
      EXPECT_EQ(screen.RectAtLastCapture(browser_->id()), game_rect) << c.name;
    }
    if (own_ != nullptr) {
      Rect own_rect;
      EXPECT_TRUE(desktop_->GetWindowRect(own_->id(), &own_rect));
      EXPECT_EQ(screen.RectAtLastCapture(own_->id()), own_rect) << c.name;
      if (c.own == Own::kOverTheGame) {
        // The read that asked everything together still masked the assistant.
        EXPECT_EQ(g_windowSnapshot.GetPixel(own_rect.left - game_rect.left + 20,
                                            own_rect.top - game_rect.top + 40),
                  0u)
            << c.name;
      }
    }
    last.listed = desktop_->TopLevelWindows().size();
    return last;
  }

  Counts CountOneRead(GameScreen& screen) {
    const Counts before{desktop_->RequestCount(), desktop_->RoundTripCount()};
    screen.ReadScreen();
    const Counts after{desktop_->RequestCount(), desktop_->RoundTripCount()};
    return {after.requests - before.requests, after.round_trips - before.round_trips};
  }

  std::string display_;
  std::unique_ptr<DisplayLock> lock_;
  std::unique_ptr<X11Desktop> desktop_;
  std::vector<std::unique_ptr<PlainWindow>> windows_;
  PlainWindow* browser_ = nullptr;
  PlainWindow* own_ = nullptr;
  int others_ = 0;
};

TEST_P(X11ReadTripsTest, OneReadAsksTheServerLittleWhateverTheOtherWindows) {
  const ReadCase& c = GetParam();
  browser_ = AddWindow("Practice - Chromium", "Chromium", Rect{100, 60, 1100, 860},
                       BrowserPicture(c.fixture));
  ASSERT_NE(browser_, nullptr);
  if (c.own == Own::kBeside) {
    own_ = AddWindow("Velmora", "velmora", Rect{1150, 100, 1450, 500});
  } else if (c.own == Own::kOverTheGame) {
    // Over the board's bottom-left part, away from the corner the read looks for.
    own_ = AddWindow("Velmora", "velmora", Rect{150, 600, 450, 840});
  }
  AddWindow("", "Untitled", Rect{0, 0, 500, 450});
  AddWindow("Clock", "Xclock", Rect{700, 0, 800, 100});
  AddOthers(2);
  const Counts few = SteadyRead(c);
  std::printf("%s: %llu requests, %llu round trips, %llu windows listed\n", c.name,
              static_cast<unsigned long long>(few.requests),
              static_cast<unsigned long long>(few.round_trips),
              static_cast<unsigned long long>(few.listed));
  EXPECT_LE(few.round_trips, c.most_round_trips) << c.name;
  EXPECT_LE(few.requests, c.most_requests + c.most_requests_per_window * few.listed) << c.name;

  // Where no read ran just before (during automatic play), the play cycle's
  // placement asks its own window's rectangle and the game's together.
  const uint64_t trips_before = desktop_->RoundTripCount();
  const std::vector<std::optional<Rect>> rects =
      desktop_->GetWindowRects({windows_.back()->id(), browser_->id()});
  EXPECT_EQ(desktop_->RoundTripCount() - trips_before, 1u) << c.name;
  EXPECT_TRUE(rects[0].has_value() && rects[1].has_value()) << c.name;

  AddOthers(3);
  const Counts more = SteadyRead(c);
  std::printf("%s with 3 more windows: %llu requests, %llu round trips, %llu windows listed\n",
              c.name, static_cast<unsigned long long>(more.requests),
              static_cast<unsigned long long>(more.round_trips),
              static_cast<unsigned long long>(more.listed));
  EXPECT_EQ(more.round_trips, few.round_trips) << c.name;
  EXPECT_LE(more.requests, c.most_requests + c.most_requests_per_window * more.listed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Reads, X11ReadTripsTest,
    // A followed read waits once: its capture goes with its questions.
    ::testing::Values(ReadCase{"followed game", "practice-board-busy", true, Own::kNone, 1, 8, 0},
                      ReadCase{"followed game, the assistant beside it", "practice-board-busy",
                               true, Own::kBeside, 1, 14, 0},
                      ReadCase{"followed game, the assistant over it", "practice-board-busy", true,
                               Own::kOverTheGame, 1, 14, 0},
                      ReadCase{"page without the game", "", false, Own::kNone, 5, 2, 6}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
      const ReadCase& c = info.param;
      if (!c.located) return std::string("PageWithoutGame");
      return std::string(c.own == Own::kNone     ? "FollowedGame"
                         : c.own == Own::kBeside ? "FollowedGameOwnBeside"
                                                 : "FollowedGameOwnOver");
    });

}  // namespace
}  // namespace velmora::x11::testing
