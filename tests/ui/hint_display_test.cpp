#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "game/board_preview.h"
#include "game/recognition_state.h"
#include "imaging/bitmap_ops.h"
#include "imaging/keyed_scaling.h"
#include "settings/settings.h"
#include "support/preview_board.h"
#include "ui/hint_display_painter.h"
#include "ui/qt_image.h"
#include "ui_fixture.h"
#include "view/hint_display_model.h"

namespace velmora {
namespace {

using testing::MarkedPicture;
using testing::MismatchesWithPicture;
using testing::PixelAt;

constexpr ColorRef kGreen = MakeColor(20, 200, 40);
constexpr ColorRef kMagenta = MakeColor(200, 0, 200);
constexpr ColorRef kCorner = MakeColor(1, 2, 3);

class HintDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProgramState();
    pictures_ = LoadHintDisplayPictures();
    skin_ = LoadResourceBitmap(156);
    gem_ = LoadResourceBitmap(158);
    ASSERT_FALSE(skin_.empty());
    ASSERT_FALSE(gem_.empty());
  }

  // A board preview of the given size at (40, 30) of the window.
  void SetPreview(int width, int height, ColorRef fill) {
    g_boardPreviewRect = Rect{40, 30, 40 + width - 1, 30 + height - 1};
    SetBoardPreview(MarkedPicture(width, height, fill, kCorner));
  }

  HintPaintPlan Paint(bool always_hint = false) {
    image_ = QImage(kDisplaySize.width, kDisplaySize.height, QImage::Format_RGB32);
    return RenderHintDisplay(model_, always_hint, pictures_, &image_);
  }

  // The display's pixel (x, y) shows the skin below it.
  bool ShowsSkin(int x, int y) const {
    return PixelAt(image_, x, y) == skin_.GetPixel(kDisplayOrigin.x + x, kDisplayOrigin.y + y);
  }

  bool GemDrawnAt(QPoint top_left) const {
    return MismatchesWithPicture(image_, gem_, top_left, /*skip_white=*/true) == 0;
  }

  HintDisplayModel model_;
  HintDisplayPictures pictures_;
  Image skin_;
  Image gem_;
  QImage image_;
};

TEST_F(HintDisplayTest, ButtonThreeIsDrawnAtItsPlaceInsteadOfThePreview) {
  g_buttonPictures[3] = MarkedPicture(30, 20, kGreen, kCorner);
  g_buttonPictures[3].SetPixel(5, 5, 0xFFFFFF);
  SetPreview(210, 160, kMagenta);
  model_.state = "...X......";
  const HintPaintPlan plan = Paint();
  EXPECT_EQ(plan.button_picture, 3);
  EXPECT_FALSE(plan.board_preview);
  EXPECT_EQ(PixelAt(image_, 60, 80), kCorner);
  EXPECT_EQ(PixelAt(image_, 89, 99), kGreen);
  EXPECT_TRUE(ShowsSkin(65, 85)) << "white in the button picture is transparent";
  EXPECT_TRUE(ShowsSkin(90, 100));
  EXPECT_TRUE(ShowsSkin(5, 10)) << "no board preview under a button picture";
}

TEST_F(HintDisplayTest, WhichButtonPictureIsDrawn) {
  struct Case {
    const char* state;
    std::vector<int32_t> moves;
    int picture;  // -1: the board preview
  };
  const Case cases[] = {
      {"...X......", {}, 3},   {"X..X......", {}, 0},  {".....XX...", {}, 5},
      {".......X..", {}, 7},   {".......XX.", {8}, 7}, {"........X.", {8}, 8},
      {"........X.", {2}, 8},  // button 2's gem sits where button 8's picture goes
      {"........X.", {0}, -1}, {"........X.", {}, -1}, {"..........", {}, -1},
      {".........X", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    testing::ResetProgramState();
    model_ = HintDisplayModel{};
    model_.state = c.state;
    SetHintMoves(model_, c.moves);
    const HintPaintPlan plan = Paint();
    EXPECT_EQ(plan.button_picture, c.picture);
    EXPECT_EQ(plan.board_preview, c.picture < 0);
  }
}

TEST_F(HintDisplayTest, TenDotsDrawThePreviewAtOneSix) {
  SetPreview(210, 160, kMagenta);
  model_.state = "..........";
  const HintPaintPlan plan = Paint();
  EXPECT_TRUE(plan.board_preview);
  EXPECT_EQ(PixelAt(image_, 1, 6), kCorner);
  EXPECT_EQ(PixelAt(image_, 210, 165), kMagenta);
  EXPECT_TRUE(ShowsSkin(0, 6));
  EXPECT_TRUE(ShowsSkin(1, 5));
  EXPECT_TRUE(ShowsSkin(211, 100));
  EXPECT_TRUE(ShowsSkin(100, 166));
}

TEST_F(HintDisplayTest, LargePreviewIsShrunkInto210By160) {
  SetPreview(790, 541, kMagenta);
  model_.state = "..........";
  const HintPaintPlan plan = Paint();
  EXPECT_EQ(plan.preview_size, (Size{210, 160}));
  EXPECT_EQ(PixelAt(image_, 100, 80), kMagenta);
  EXPECT_EQ(PixelAt(image_, 210, 165), kMagenta);
  EXPECT_TRUE(ShowsSkin(211, 100));
  EXPECT_TRUE(ShowsSkin(100, 166));
}

TEST_F(HintDisplayTest, ShrunkPreviewShowsTheSharedScalersPixelsOverTheSkin) {
  const Image board = testing::BoardWithHolesAndLightPixels();
  g_boardPreviewRect = Rect{40, 30, 40 + 790 - 1, 30 + 541 - 1};
  SetBoardPreview(board);
  model_.state = "..........";
  ASSERT_EQ(Paint().preview_size, (Size{210, 160}));
  const KeyedPicture shrunk = ScaleKeyedPicture(board, Size{210, 160});
  int wrong = 0;
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 210; ++x) {
      const int dx = kPreviewOrigin.x + x;
      const int dy = kPreviewOrigin.y + y;
      const bool right = shrunk.IsOpaque(x, y)
                             ? PixelAt(image_, dx, dy) == shrunk.pixels.GetPixel(x, y)
                             : ShowsSkin(dx, dy);
      if (!right) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(HintDisplayTest, SmallPreviewKeepsItsSize) {
  SetPreview(50, 40, kMagenta);
  model_.state = "..........";
  EXPECT_EQ(Paint().preview_size, (Size{50, 40}));
  EXPECT_EQ(PixelAt(image_, 50, 45), kMagenta);
  EXPECT_TRUE(ShowsSkin(51, 45));
  EXPECT_TRUE(ShowsSkin(50, 46));
}

TEST_F(HintDisplayTest, ButtonCodeTwoPutsOneGemAt48By68) {
  model_.state = "..X.......";
  SetHintMoves(model_, {2});
  EXPECT_EQ(model_.marks[0], (Point{60, 80}));
  const HintPaintPlan plan = Paint();
  ASSERT_EQ(plan.gems.size(), 1u);
  EXPECT_EQ(plan.gems[0], (Point{48, 68}));
  EXPECT_TRUE(GemDrawnAt(QPoint(48, 68)));
}

TEST_F(HintDisplayTest, TargetPointMarkOnAShrunkPreview) {
  SetPreview(790, 541, kMagenta);
  g_targetPoints = kUnsetTargets;
  g_targetPoints[0] = Point{40 + 100, 30 + 50};
  g_targetPoints[2] = Point{40 + 789, 30 + 540};
  model_.state = "..........";
  SetHintMoves(model_, {9, 3});
  // 100 x 210 / 790 + 1 = 27.58 and 50 x 160 / 541 + 6 = 20.79, truncated.
  EXPECT_EQ(model_.marks[0], (Point{27, 20}));
  EXPECT_EQ(model_.marks[1], kUnsetPoint);
  EXPECT_EQ(model_.marks[2], (Point{210, 165}));
  EXPECT_EQ(model_.marks[3], kUnsetPoint);
  EXPECT_EQ(model_.marks[4], kUnsetPoint);
  const HintPaintPlan plan = Paint();
  ASSERT_EQ(plan.gems.size(), 2u);
  EXPECT_EQ(plan.gems[0], (Point{15, 8}));
  EXPECT_TRUE(GemDrawnAt(QPoint(15, 8)));
}

TEST_F(HintDisplayTest, CodesWithoutAPlaceAndEmptyPreviewsPutNoGem) {
  struct Case {
    std::vector<int32_t> moves;
    Rect preview;
  };
  const Case cases[] = {
      {{10}, {0, 0, 99, 99}},
      {{-1}, {0, 0, 99, 99}},
      {{kClickTargetsMove}, {50, 50, 40, 40}},  // inverted: no preview captured
  };
  for (const Case& c : cases) {
    g_boardPreviewRect = c.preview;
    g_targetPoints = kUnsetTargets;
    g_targetPoints[0] = Point{60, 60};
    SetHintMoves(model_, c.moves);
    EXPECT_EQ(model_.marks, kUnsetMarks);
  }
}

TEST_F(HintDisplayTest, GemsBlinkForSevenPaintsWithAlwaysHint) {
  model_.state = "..X.......";
  SetHintMoves(model_, {2});
  const bool shown[] = {true, false, true, false, true, false, true, false, false};
  for (size_t paint = 0; paint < std::size(shown); ++paint) {
    SCOPED_TRACE(paint);
    const HintPaintPlan plan = Paint(/*always_hint=*/true);
    EXPECT_EQ(!plan.gems.empty(), shown[paint]);
    EXPECT_EQ(GemDrawnAt(QPoint(48, 68)), shown[paint]);
  }
  EXPECT_EQ(model_.marks[0], kUnsetPoint) << "removed after the seventh paint";
}

TEST_F(HintDisplayTest, GemsShowOncePerMovesWithoutAlwaysHint) {
  model_.state = "..X.......";
  SetHintMoves(model_, {2});
  EXPECT_EQ(Paint().gems.size(), 1u);
  EXPECT_TRUE(Paint().gems.empty());
  SetHintMoves(model_, {2});
  EXPECT_EQ(Paint().gems.size(), 1u) << "each SetMoves shows its gem once";
}

TEST_F(HintDisplayTest, BlinkPhaseKeptForEqualMarksAndResetForNewOnes) {
  struct Case {
    const char* name;
    std::vector<int32_t> second_moves;
    bool gem_in_next_paint;
  };
  const Case cases[] = {
      {"same marks keep the phase", {2}, false},
      {"same place from another code", {5}, false},
      {"different marks show at once", {0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ResetProgramState();
    model_ = HintDisplayModel{};
    model_.state = "..X.......";
    SetHintMoves(model_, {2});
    ASSERT_EQ(Paint(true).gems.size(), 1u);
    SetHintMoves(model_, c.second_moves);
    EXPECT_EQ(!Paint(true).gems.empty(), c.gem_in_next_paint);
  }
}

TEST_F(HintDisplayTest, EmptyMovesRemoveTheGemsAtTheNextPaint) {
  model_.state = "..X.......";
  SetHintMoves(model_, {2});
  SetHintMoves(model_, {});
  EXPECT_TRUE(Paint(true).gems.empty());
  EXPECT_FALSE(GemDrawnAt(QPoint(48, 68)));
}

TEST_F(HintDisplayTest, EmptyStateShowsTheBackgroundOnlyAndKeepsTheBlink) {
  SetPreview(210, 160, kMagenta);
  g_buttonPictures[0] = MarkedPicture(30, 20, kGreen, kCorner);
  SetHintMoves(model_, {0});
  const bool blink = g_markBlink;
  const int paints = g_paintsSinceMoves;
  const HintPaintPlan plan = Paint(true);
  EXPECT_TRUE(plan.background_only);
  EXPECT_EQ(g_markBlink, blink);
  EXPECT_EQ(g_paintsSinceMoves, paints);
  EXPECT_EQ(model_.marks[0], (Point{60, 60})) << "the gem waits for a state";
  for (int y = 0; y < kDisplaySize.height; ++y) {
    for (int x = 0; x < kDisplaySize.width && kDisplayOrigin.x + x < skin_.width(); ++x) {
      ASSERT_TRUE(ShowsSkin(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace velmora
