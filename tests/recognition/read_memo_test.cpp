// A read of an unchanged window recalls the last answer instead of searching
// again; these sequences of screens run once with the memo and once without,
// and after every read the answer and every process-wide value must be the
// same: repeats, single-pixel changes, moves, resizes, a window lost and
// found, a held button, a changed setting, the play flag and the clock.
#include "game/read_memo.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/board_preview.h"
#include "game/game_screen.h"
#include "game/play_flags.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/png_file.h"
#include "scene.h"
#include "settings/settings.h"

namespace velmora::testing {
namespace {

// Where the page's screenshot sits in the 1000 x 800 window: below a band of
// browser controls.
constexpr int kPageLeft = 40;
constexpr int kPageTop = 110;

Image WindowOf(const std::string& fixture) {
  // Decoded once: the sequences show the same few screens many times.
  static std::map<std::string, Image> windows;
  auto [it, added] = windows.try_emplace(fixture);
  if (added) {
    const Image page =
        ReadPngFile(std::string(VELMORA_SOURCE_DIR) + "/tests/fixtures/" + fixture + ".png");
    EXPECT_FALSE(page.empty()) << fixture;
    it->second = Image(1000, 800, kBackdrop);
    Paste(it->second, page, kPageLeft, kPageTop);
  }
  return it->second;
}

enum class Act {
  kShowBusy,
  kShowQuiet,
  kShowLost,
  kShowWon,
  kShowTitle,
  kShowIntro,
  kShowPlainPage,
  kSame,          // nothing changes
  kPixelOnBoard,  // one pixel of the board changes
  kPixelOutside,  // one pixel of the browser band changes
  kPixelBack,     // the last changed pixel is put back
  kMove,          // the window moves; its pixels stay
  kResize,        // the window grows, the page stays where it was
  kResizeBack,
  kLose,  // the window closes
  kFind,  // a window with the last screen appears again
  kHoldButton,
  kReleaseButton,
  kReplaySetting,  // ReplayLevels cycles 0, 1, 2
  kAutoPlay,       // the play flag flips
  kClock,          // the clock moves on by 4 s
  kLocateOnly,     // the play cycle's bare location, no read of the screen
};
constexpr int kActCount = static_cast<int>(Act::kLocateOnly) + 1;

// Everything a read is judged by.
struct Observation {
  std::string answer;
  RecognitionValues values;
  Image preview;
  Image snapshot;
};

class Script {
 public:
  explicit Script(bool memo) : stage_("Chromium") { SetReadMemoEnabled(memo); }
  ~Script() {
    SetReadMemoEnabled(true);
    g_autoPlayActive = false;
    g_settings = Settings();
  }

  // The preview is left unlooked at unless `look_at_preview`: looking crops
  // it out of the snapshot.
  Observation Run(Act act, bool look_at_preview = true) {
    std::string answer;
    switch (act) {
      case Act::kShowBusy:
        Show(WindowOf("practice-board-busy"));
        break;
      case Act::kShowQuiet:
        Show(WindowOf("practice-board-quiet"));
        break;
      case Act::kShowLost:
        Show(WindowOf("practice-lost"));
        break;
      case Act::kShowWon:
        Show(WindowOf("practice-won-2-stars"));
        break;
      case Act::kShowTitle:
        Show(WindowOf("practice-title"));
        break;
      case Act::kShowIntro:
        Show(WindowOf("practice-intro"));
        break;
      case Act::kShowPlainPage:
        Show(Image(1000, 800, kBackdrop));
        break;
      case Act::kSame:
        break;
      case Act::kPixelOnBoard:
        ChangePixel({kPageLeft + 420, kPageTop + 300});
        break;
      case Act::kPixelOutside:
        ChangePixel({500, 20});
        break;
      case Act::kPixelBack:
        if (changed_.x >= 0) {
          content_.SetPixel(changed_.x, changed_.y, before_);
          Show(content_);
        }
        break;
      case Act::kMove:
        ++moves_;
        stage_.desktop.MoveWindow(window_, 100 + 7 * (moves_ % 3), 50 + 5 * (moves_ % 2));
        break;
      case Act::kResize:
        Resize(1040, 820);
        break;
      case Act::kResizeBack:
        Resize(1000, 800);
        break;
      case Act::kLose:
        if (window_ != kNoWindow) stage_.desktop.Close(window_);
        window_ = kNoWindow;
        break;
      case Act::kFind:
        if (window_ == kNoWindow) {
          window_ = stage_.desktop.AddWindow("Chromium", "Velmora practice", Stage::kWindowRect);
          stage_.desktop.SetContent(window_, content_);
          stage_.desktop.Activate(window_);
        }
        break;
      case Act::kHoldButton:
        stage_.desktop.SetPhysicalButton(MouseButton::kLeft, true);
        break;
      case Act::kReleaseButton:
        stage_.desktop.SetPhysicalButton(MouseButton::kLeft, false);
        break;
      case Act::kReplaySetting:
        g_settings.ReplayLevels = (g_settings.ReplayLevels + 1) % 3;
        break;
      case Act::kAutoPlay:
        g_autoPlayActive = !g_autoPlayActive;
        break;
      case Act::kClock:
        stage_.desktop.AdvanceClock(4000);
        break;
      case Act::kLocateOnly:
        answer = stage_.screen->LocateGameArea() ? "located" : "not located";
    }
    if (act != Act::kLocateOnly) answer = stage_.screen->ReadScreen();
    return {answer, CollectRecognitionValues(*stage_.screen),
            look_at_preview ? BoardPreview() : Image(), g_windowSnapshot};
  }

 private:
  void Show(Image content) {
    content_ = std::move(content);
    changed_ = {-1, -1};
    if (window_ != kNoWindow) stage_.desktop.SetContent(window_, content_);
  }
  void ChangePixel(Point p) {
    if (p.x >= content_.width() || p.y >= content_.height()) return;
    changed_ = p;
    before_ = content_.GetPixel(p.x, p.y);
    content_.SetPixel(p.x, p.y, before_ ^ 0x00FFFFFF);
    Show(Image(content_));
    changed_ = p;
  }
  void Resize(int width, int height) {
    if (window_ == kNoWindow) return;
    Image grown(width, height, kBackdrop);
    Paste(grown, content_, 0, 0);
    stage_.desktop.ResizeWindow(window_, width, height);
    Show(std::move(grown));
  }

  Stage stage_;
  WindowId window_ = stage_.window;
  Image content_;
  Point changed_{-1, -1};
  ColorRef before_ = 0;
  int moves_ = 0;
};

struct Sequence {
  const char* name;
  std::function<std::vector<Act>()> acts;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
  *out << sequence.name;
}

std::vector<Act> Scripted() {
  using A = Act;
  std::vector<Act> acts;
  auto add = [&](A act, int times) { acts.insert(acts.end(), times, act); };
  add(A::kShowBusy, 1);
  add(A::kSame, 5);
  add(A::kPixelOnBoard, 1);
  add(A::kSame, 3);
  add(A::kPixelBack, 1);
  add(A::kSame, 3);
  add(A::kPixelOutside, 1);
  add(A::kSame, 3);
  add(A::kMove, 1);
  add(A::kSame, 3);
  add(A::kResize, 1);
  add(A::kSame, 3);
  add(A::kResizeBack, 1);
  add(A::kSame, 3);
  add(A::kHoldButton, 1);
  add(A::kSame, 2);
  add(A::kReleaseButton, 1);
  add(A::kSame, 2);
  add(A::kLose, 1);
  add(A::kSame, 3);
  add(A::kFind, 1);
  add(A::kSame, 4);
  add(A::kClock, 1);
  add(A::kSame, 2);
  add(A::kLocateOnly, 3);
  add(A::kSame, 2);
  add(A::kShowLost, 1);
  add(A::kSame, 3);
  add(A::kReplaySetting, 1);
  add(A::kSame, 2);
  add(A::kReplaySetting, 1);
  add(A::kSame, 2);
  add(A::kShowWon, 1);
  add(A::kSame, 3);
  add(A::kAutoPlay, 1);
  add(A::kSame, 2);
  add(A::kShowTitle, 1);
  add(A::kSame, 3);
  add(A::kShowIntro, 1);
  add(A::kSame, 3);
  add(A::kShowPlainPage, 1);
  add(A::kSame, 8);
  add(A::kShowQuiet, 1);
  add(A::kSame, 3);
  add(A::kShowBusy, 1);
  add(A::kSame, 3);
  return acts;
}

// Mostly repeats, as while a game is watched, with every other act now and
// then.
std::vector<Act> Random(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Act> acts{Act::kShowBusy};
  for (int i = 0; i < 250; ++i) {
    if (random() % 2 == 0) {
      acts.push_back(Act::kSame);
    } else {
      acts.push_back(static_cast<Act>(random() % kActCount));
    }
  }
  return acts;
}

class ReadMemoEquivalenceTest : public ::testing::TestWithParam<Sequence> {
 protected:
  void SetUp() override {
    g_settings = Settings();
    g_autoPlayActive = false;
  }
};

TEST_P(ReadMemoEquivalenceTest, EveryReadLeavesWhatTheFullReadLeaves) {
  const std::vector<Act> acts = GetParam().acts();
  std::vector<Observation> full;
  {
    Script script(/*memo=*/false);
    for (Act act : acts) full.push_back(script.Run(act));
  }
  g_settings = Settings();
  g_autoPlayActive = false;
  const uint64_t recalls_before = ReadMemoRecalls();
  Script script(/*memo=*/true);
  for (size_t i = 0; i < acts.size(); ++i) {
    SCOPED_TRACE("read " + std::to_string(i) + ", act " +
                 std::to_string(static_cast<int>(acts[i])));
    const Observation o = script.Run(acts[i]);
    EXPECT_EQ(o.answer, full[i].answer);
    EXPECT_TRUE(o.values == full[i].values);
    EXPECT_TRUE(o.preview == full[i].preview);
    EXPECT_TRUE(o.snapshot == full[i].snapshot);
    if (HasFailure()) break;
  }
  // The sequences repeat screens: the memo must have stood in for reads, or
  // the comparison above held nothing to account.
  EXPECT_GT(ReadMemoRecalls() - recalls_before, acts.size() / 10);
}

INSTANTIATE_TEST_SUITE_P(Sequences, ReadMemoEquivalenceTest,
                         ::testing::Values(Sequence{"Scripted", Scripted},
                                           Sequence{"Random1", [] { return Random(1); }},
                                           Sequence{"Random2", [] { return Random(2); }},
                                           Sequence{"Random3", [] { return Random(3); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A board read only names the preview's area of the snapshot; the pixels are
// cropped out when the preview is looked at, or before the picture holding
// them is captured into again. However seldom it is looked at, the preview
// shows what it shows when it is looked at after every read.
struct PreviewLooks {
  Sequence sequence;
  int every;  // looked at after every `every`th read
  bool memo;
};

void PrintTo(const PreviewLooks& looks, std::ostream* out) {
  *out << looks.sequence.name << " every " << looks.every << (looks.memo ? " memo" : "");
}

class BoardPreviewTest : public ::testing::TestWithParam<PreviewLooks> {
 protected:
  void SetUp() override {
    g_settings = Settings();
    g_autoPlayActive = false;
  }
};

TEST_P(BoardPreviewTest, ShowsTheLastBoardReadHoweverSeldomItIsLookedAt) {
  const PreviewLooks& looks = GetParam();
  const std::vector<Act> acts = looks.sequence.acts();
  // Looked at after every read: the same for every case of a sequence.
  static std::map<std::string, std::vector<Image>> previews;
  auto [it, added] = previews.try_emplace(looks.sequence.name);
  if (added) {
    Script script(/*memo=*/false);
    for (Act act : acts) it->second.push_back(script.Run(act).preview);
  }
  const std::vector<Image>& every_read = it->second;
  g_settings = Settings();
  g_autoPlayActive = false;
  Script script(looks.memo);
  int compared = 0;
  for (size_t i = 0; i < acts.size(); ++i) {
    const bool look = (i + 1) % static_cast<size_t>(looks.every) == 0;
    const Observation o = script.Run(acts[i], look);
    if (!look) continue;
    SCOPED_TRACE("read " + std::to_string(i) + ", act " +
                 std::to_string(static_cast<int>(acts[i])));
    ++compared;
    ASSERT_TRUE(o.preview == every_read[i]);
  }
  EXPECT_GT(compared, 0);
}

std::vector<PreviewLooks> PreviewLookCases() {
  const Sequence sequences[] = {{"Scripted", Scripted}, {"Random5", [] { return Random(5); }}};
  std::vector<PreviewLooks> cases;
  for (const Sequence& sequence : sequences) {
    for (int every : {3, 7}) {
      for (bool memo : {false, true}) cases.push_back({sequence, every, memo});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Looks, BoardPreviewTest, ::testing::ValuesIn(PreviewLookCases()),
                         [](const auto& info) {
                           return std::string(info.param.sequence.name) + "Every" +
                                  std::to_string(info.param.every) +
                                  (info.param.memo ? "Memo" : "NoMemo");
                         });

// The preview outlives the pictures its area was named in: the memo's spare
// picture let go, and the screen that took the snapshot gone with it.
TEST(BoardPreviewLifetimeTest, OutlivesThePicturesItWasNamedIn) {
  struct Case {
    const char* name;
    bool read_after;  // a changed screen read after the board: the preview is in the spare
    bool screen_gone;
  };
  const Case cases[] = {
      {"board, memo let go", false, false},
      {"board, screen gone", false, true},
      {"board then result, memo let go", true, false},
      {"board then result, screen gone", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    stage.Show(WindowOf("practice-board-busy"));
    stage.screen->ReadScreen();
    ASSERT_EQ(g_screenKind, kScreenBoard);
    const Rect r = g_boardPreviewRect;
    Image board;
    ASSERT_TRUE(CropBitmap(g_windowSnapshot, r.left, r.top, r.right, r.bottom, &board));
    if (c.read_after) {
      stage.Show(WindowOf("practice-lost"));
      stage.screen->ReadScreen();
    }
    if (c.screen_gone) {
      stage.screen.reset();
    } else {
      InvalidateReadMemos();
    }
    EXPECT_TRUE(BoardPreview() == board);
  }
}

// A repeated board read stands in for the searches; a changed pixel does not.
TEST(ReadMemoTest, AnUnchangedWindowIsRecalledAndAChangedOneIsRead) {
  Stage stage;
  stage.Show(WindowOf("practice-board-busy"));
  for (int i = 0; i < 3; ++i) stage.screen->ReadScreen();
  const uint64_t before = ReadMemoRecalls();
  stage.screen->ReadScreen();
  EXPECT_EQ(ReadMemoRecalls() - before, 2u) << "the location and the read of the screen";
  Image changed = WindowOf("practice-board-busy");
  changed.SetPixel(kPageLeft + 420, kPageTop + 300, 0x123456);
  stage.Show(changed);
  const uint64_t after_change = ReadMemoRecalls();
  stage.screen->ReadScreen();
  EXPECT_EQ(ReadMemoRecalls(), after_change);
}

}  // namespace
}  // namespace velmora::testing
