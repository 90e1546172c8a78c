// The screen reader on composed screens: the state string, the buttons of the
// result screens under each replay setting, the moved regions of kind 8, the
// pictures kept for the hint display and what a held button or a failed read
// leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "game/board_preview.h"
#include "game/game_screen.h"
#include "game/objects.h"
#include "game/recognition_state.h"
#include "imaging/matching.h"
#include "scene.h"
#include "settings/settings.h"

namespace velmora::testing {
namespace {

constexpr int kOx = 300;
constexpr int kOy = 150;

// The buttons are placed inside their regions of the region table.
constexpr Point kNextButtonTopLeft{kOx + 238, kOy + 250};   // region 2
constexpr Point kReplayButtonTopLeft{kOx + 80, kOy + 250};  // region 3
constexpr Point kGreenBarTopLeft{kOx + 225, kOy + 470};     // region 4
constexpr Point kGreenBoxTopLeft{kOx + 200, kOy + 200};     // region 5

const Rect kRegion2{kOx + 228, kOy + 234, kOx + 373, kOy + 285};
const Rect kRegion3{kOx + 75, kOy + 235, kOx + 215, kOy + 284};

struct ResultScreen {
  bool won = false;
  int stars = 0;
  bool next = false;
  bool replay = false;
};

Image ComposeResult(const Stage& stage, const ResultScreen& s) {
  Image canvas = stage.Canvas();
  PasteCentred(canvas, s.won ? picture_id::kCornerWon : picture_id::kCornerLost, kOx, kOy);
  for (int i = 0; i < s.stars; ++i) {
    PasteCentred(canvas, picture_id::kStar, kOx - 26, kOy + 110 + 40 * i);
  }
  if (s.next) {
    Paste(canvas, Picture(picture_id::kNextButton), kNextButtonTopLeft.x, kNextButtonTopLeft.y);
  }
  if (s.replay) {
    Paste(canvas, Picture(picture_id::kReplayButton), kReplayButtonTopLeft.x,
          kReplayButtonTopLeft.y);
  }
  return canvas;
}

// Reads until located (the corner is in the first quarter: one read).
std::string Read(Stage& stage) {
  return stage.screen->ReadScreen();
}

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { g_settings = Settings(); }
  void TearDown() override { g_settings = Settings(); }
};

using StarsTest = ReaderTest;

TEST_F(StarsTest, EachStarIsCountedOnce) {
  for (int stars = 0; stars <= 3; ++stars) {
    Stage stage;
    stage.Show(ComposeResult(stage, {true, stars, true, true}));
    ASSERT_TRUE(stage.screen->LocateGameArea());
    EXPECT_EQ(stage.screen->CountStars(), stars) << stars << " stars";
  }
}

struct ReplayCase {
  const char* name;
  ResultScreen screen;
  int replay_levels;
  char position7;
  int region7_from;  // 2 or 3: the region copied into region 7 last
};

const ReplayCase kReplayCases[] = {
    // Won level.
    {"won_r0_next_taken", {true, 3, true, true}, 0, 'X', 2},
    {"won_r0_only_next_is_tested", {true, 1, false, true}, 0, '.', 2},
    {"won_r2_replay_first", {true, 3, true, true}, 2, 'X', 3},
    {"won_r2_next_when_no_replay", {true, 3, true, false}, 2, 'X', 2},
    {"won_r1_three_stars_next", {true, 3, true, true}, 1, 'X', 2},
    {"won_r1_two_stars_replay", {true, 2, true, true}, 1, 'X', 3},
    {"won_r1_no_stars_replay", {true, 0, true, true}, 1, 'X', 3},
    {"won_out_of_range_setting_next", {true, 1, true, true}, 5, 'X', 2},
    // Lost level.
    {"lost_r0_both_replay", {false, 0, true, true}, 0, 'X', 3},
    {"lost_r0_only_next", {false, 0, true, false}, 0, 'X', 2},
    {"lost_r0_neither", {false, 0, false, false}, 0, '.', 3},
    {"lost_r1_three_stars_both_next_first", {false, 3, true, true}, 1, 'X', 2},
    {"lost_r1_three_stars_only_replay", {false, 3, false, true}, 1, 'X', 3},
    {"lost_r1_one_star_replay", {false, 1, true, true}, 1, 'X', 3},
    {"lost_r2_replay", {false, 0, true, true}, 2, 'X', 3},
    {"lost_out_of_range_setting_next_first", {false, 0, true, true}, 7, 'X', 2},
};

class ReplayTest : public ::testing::TestWithParam<ReplayCase> {
 protected:
  void TearDown() override { g_settings = Settings(); }
};

TEST_P(ReplayTest, PositionSevenHoldsTheButtonTheSettingAsksFor) {
  const ReplayCase& c = GetParam();
  g_settings.ReplayLevels = c.replay_levels;
  Stage stage;
  stage.Show(ComposeResult(stage, c.screen));
  const std::string state = Read(stage);
  ASSERT_TRUE(g_areaFound);
  EXPECT_EQ(g_screenKind, c.screen.won ? 2 : 1);
  std::string expected(10, '.');
  expected[7] = c.position7;
  EXPECT_EQ(state, expected);
  EXPECT_EQ(stage.screen->regions[7], c.region7_from == 2 ? kRegion2 : kRegion3);
  EXPECT_EQ(stage.screen->regions[2], kRegion2);
  EXPECT_EQ(stage.screen->regions[3], kRegion3);
  EXPECT_EQ(g_levelWon, c.screen.won);
}

INSTANTIATE_TEST_SUITE_P(Reader, ReplayTest, ::testing::ValuesIn(kReplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DialogCase {
  const char* name;
  int corner;
  int button;
  Point top_left;
  int position;
};

const DialogCase kDialogCases[] = {
    {"green_bar", picture_id::kCornerGreenBar, picture_id::kGreenBar, kGreenBarTopLeft, 4},
    {"green_bar_second_look", picture_id::kCornerGreenBar, picture_id::kGreenBarAlt,
     kGreenBarTopLeft, 4},
    {"green_box", picture_id::kCornerGreenBox, picture_id::kGreenBox, kGreenBoxTopLeft, 5},
    {"green_box_second_look", picture_id::kCornerGreenBox, picture_id::kGreenBoxAlt,
     kGreenBoxTopLeft, 5},
};

class DialogTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogTest, TheButtonOfTheScreenIsFoundInItsRegion) {
  const DialogCase& c = GetParam();
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, c.corner, kOx, kOy);
  std::string expected(10, '.');
  stage.Show(canvas);
  EXPECT_EQ(Read(stage), expected) << "no button yet";

  Paste(canvas, Picture(c.button), c.top_left.x, c.top_left.y);
  stage.Show(canvas);
  expected[c.position] = 'X';
  EXPECT_EQ(Read(stage), expected);
  EXPECT_FALSE(g_levelWon);
}

INSTANTIATE_TEST_SUITE_P(Reader, DialogTest, ::testing::ValuesIn(kDialogCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReaderTest, AButtonOutsideItsRegionIsNotFound) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kCornerGreenBar, kOx, kOy);
  // Region 4 ends at oy + 506; a 10-pixel bar starting at oy + 500 sticks out.
  Paste(canvas, Picture(picture_id::kGreenBar), kGreenBarTopLeft.x, kOy + 500);
  stage.Show(canvas);
  EXPECT_EQ(Read(stage), std::string(10, '.'));
}

TEST_F(ReaderTest, ABoardReadIsTenDotsAndKeepsThePreview) {
  Stage stage;
  stage.Show(BoardCanvas(1000, 800, kOx, kOy));
  EXPECT_EQ(Read(stage), std::string(10, '.'));
  EXPECT_EQ(g_screenKind, 5);
  EXPECT_EQ(g_boardPreviewRect, (Rect{kOx - 184, kOy + 8, kOx + 605, kOy + 548}));
  EXPECT_EQ(BoardPreview().width(), 790);
  EXPECT_EQ(BoardPreview().height(), 541);
}

TEST_F(ReaderTest, WonIsSetOnAWonResultAndClearedByTheNextLocatedRead) {
  Stage stage;
  stage.Show(ComposeResult(stage, {true, 2, true, true}));
  Read(stage);
  EXPECT_TRUE(g_levelWon);
  stage.Show(stage.Canvas());
  Read(stage);  // not located: nothing changes
  EXPECT_FALSE(g_areaFound);
  EXPECT_TRUE(g_levelWon);
  stage.Show(BoardCanvas(1000, 800, kOx, kOy));
  for (int read = 0; read < 6 && !g_areaFound; ++read) Read(stage);
  ASSERT_TRUE(g_areaFound);
  EXPECT_FALSE(g_levelWon);
}

TEST_F(ReaderTest, AReadThatDoesNotLocateAnswersBlankAndKeepsTheLists) {
  Stage stage;
  g_knobs = {{1, 2}};
  g_slotTiles = {mainType(false, 1, 2, 3, 4, 5)};
  stage.Show(stage.Canvas());
  EXPECT_EQ(Read(stage), std::string(10, '.'));
  EXPECT_EQ(g_knobs.size(), 1u);
  EXPECT_EQ(g_slotTiles.size(), 1u);
  EXPECT_TRUE(g_readerState.empty()) << "made on the first located read";
}

TEST_F(ReaderTest, ALocatedReadOfAnotherScreenEmptiesTheLists) {
  Stage stage;
  g_knobs = {{1, 2}};
  g_plates = {PlateRecord{}};
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kCornerGreenBox, kOx, kOy);
  stage.Show(canvas);
  Read(stage);
  EXPECT_TRUE(g_knobs.empty());
  EXPECT_TRUE(g_plates.empty());
}

TEST_F(ReaderTest, AHeldButtonReturnsThePreviousStateAndTouchesNothing) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kCornerGreenBox, kOx, kOy);
  Paste(canvas, Picture(picture_id::kGreenBox), kGreenBoxTopLeft.x, kGreenBoxTopLeft.y);
  stage.Show(canvas);
  const std::string first = Read(stage);
  ASSERT_EQ(first, ".....X....");
  g_knobs = {{7, 8}};  // as if left from a board read
  const Image snapshot = g_windowSnapshot;
  const Image picture5 = g_buttonPictures[5];
  ASSERT_FALSE(picture5.empty());

  stage.Show(BoardCanvas(1000, 800, kOx + 5, kOy));
  stage.desktop.SetPhysicalButton(MouseButton::kLeft, true);
  EXPECT_EQ(Read(stage), first);
  EXPECT_EQ(g_knobs.size(), 1u);
  EXPECT_EQ(g_windowSnapshot, snapshot);
  EXPECT_EQ(g_buttonPictures[5], picture5);
  EXPECT_EQ(stage.screen->GetOrigin(), (Point{kOx, kOy}));
  EXPECT_EQ(g_screenKind, 4);
}

TEST_F(ReaderTest, AButtonPictureIsCapturedOnceWhileItsButtonIsPresent) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kCornerGreenBar, kOx, kOy);
  Paste(canvas, Picture(picture_id::kGreenBar), kGreenBarTopLeft.x, kGreenBarTopLeft.y);
  stage.Show(canvas);
  Read(stage);
  const Image first = g_buttonPictures[4];
  ASSERT_EQ(first.width(), 146);
  ASSERT_EQ(first.height(), 52);

  Paste(canvas, Picture(picture_id::kGreenBarAlt), kGreenBarTopLeft.x, kGreenBarTopLeft.y);
  stage.Show(canvas);
  EXPECT_EQ(Read(stage), "....X.....");
  EXPECT_EQ(g_buttonPictures[4], first) << "the picture shows the button as first seen";
  for (int i = 0; i < 10; ++i) {
    if (i != 4) {
      EXPECT_TRUE(g_buttonPictures[i].empty()) << i;
    }
  }
}

TEST_F(ReaderTest, TheResultButtonPictureIsTakenAgainOnEveryResultRead) {
  Stage stage;
  stage.Show(ComposeResult(stage, {true, 3, true, true}));
  Read(stage);
  const Image next_picture = g_buttonPictures[7];
  ASSERT_FALSE(next_picture.empty());
  g_settings.ReplayLevels = 2;  // now the replay button is pressed
  Read(stage);
  EXPECT_NE(g_buttonPictures[7], next_picture);
  Image replay_region;
  CaptureArea(kRegion3.left, kRegion3.top, kRegion3.right, kRegion3.bottom, &replay_region);
  EXPECT_EQ(g_buttonPictures[7], replay_region);
}

// --- Kind 8: the buttons that move their regions onto themselves ------------------

struct LetteringCase {
  const char* name;
  int picture;
  int region;
  Rect expected;  // around the centre (400, 300)
};

const LetteringCase kLetteringCases[] = {
    {"continue", picture_id::kContinue, 1, {330, 285, 470, 315}},
    {"continue_second_look", picture_id::kContinueAlt, 1, {330, 285, 470, 315}},
    {"continue_game", picture_id::kContinueGame, 6, {310, 285, 450, 315}},
    {"continue_game_second_look", picture_id::kContinueGameAlt, 6, {310, 285, 450, 315}},
    {"back_to_game", picture_id::kBackToGame, 6, {330, 285, 470, 315}},
    {"back_to_game_second_look", picture_id::kBackToGameAlt, 6, {330, 285, 470, 315}},
};

class LetteringTest : public ::testing::TestWithParam<LetteringCase> {};

TEST_P(LetteringTest, TheRegionIsMovedOntoTheFoundLettering) {
  const LetteringCase& c = GetParam();
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, c.picture, 400, 300);
  g_windowSnapshot = canvas;
  stage.screen->regions[c.region] = {250, 200, 600, 400};
  g_buttonPictures[c.region] = Image(3, 3);
  const char found =
      c.region == 1 ? stage.screen->FindContinueButton() : stage.screen->FindResumeButton();
  EXPECT_EQ(found, 'X');
  EXPECT_EQ(stage.screen->regions[c.region], c.expected);
  EXPECT_TRUE(g_buttonPictures[c.region].empty()) << "dropped, to be captured again";
  EXPECT_EQ(g_colorTolerance, 0);
}

INSTANTIATE_TEST_SUITE_P(Reader, LetteringTest, ::testing::ValuesIn(kLetteringCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A fitted Windows Chromium frame showing the portal page without its home
// icon: kind 8, whose buttons move their regions onto themselves.
TEST_F(ReaderTest, AKind8ReadFindsContinueAndMovesRegionOne) {
  Stage stage("Chrome_WidgetWin_1");
  stage.desktop.AddChild(stage.window, "Chrome_RenderWidgetHostHWND", "page", {0, 80, 848, 680});
  Image portal = stage.Canvas();
  PasteCentred(portal, picture_id::kHomeIcon, 970, 120);
  stage.Show(portal);
  Read(stage);                                   // the home icon is seen
  EXPECT_EQ(Read(stage), std::string(10, '.'));  // the page is fitted: kind 7
  ASSERT_EQ(g_screenKind, 7);

  // Region 1 is (970 - 553, 120 + 290, 970 - 235, 120 + 511) around the last
  // home icon place.
  Image page = stage.Canvas();
  PasteCentred(page, picture_id::kContinue, 600, 500);
  stage.Show(page);
  EXPECT_EQ(Read(stage), ".X........");
  EXPECT_EQ(g_screenKind, 8);
  EXPECT_EQ(stage.screen->regions[1], (Rect{530, 485, 670, 515}));
  EXPECT_EQ(g_buttonPictures[1].width(), 141);
  EXPECT_EQ(g_buttonPictures[1].height(), 31);
}

TEST_F(ReaderTest, ALetteringOutsideItsRegionLeavesTheRegion) {
  Stage stage;
  Image canvas = stage.Canvas();
  PasteCentred(canvas, picture_id::kContinue, 400, 300);
  g_windowSnapshot = canvas;
  const Rect region{500, 200, 700, 400};
  stage.screen->regions[1] = region;
  EXPECT_EQ(stage.screen->FindContinueButton(), '.');
  EXPECT_EQ(stage.screen->regions[1], region);
}

}  // namespace
}  // namespace velmora::testing
