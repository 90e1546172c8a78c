#include "imaging/keyed_scaling.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = MakeColor(255, 0, 0);
constexpr ColorRef kBlue = MakeColor(0, 0, 255);

// One row of pixels; a picture one pixel high is enough for most rules, the
// rows being scaled the same way as the columns.
Image RowOf(const std::vector<ColorRef>& colours) {
  Image row(static_cast<int>(colours.size()), 1);
  for (size_t x = 0; x < colours.size(); ++x) row.SetPixel(static_cast<int>(x), 0, colours[x]);
  return row;
}

ColorRef Grey(uint8_t level) {
  return MakeColor(level, level, level);
}

// A target pixel: its colour, or nothing when it is transparent.
struct Shown {
  bool opaque;
  ColorRef colour;
};

struct RowCase {
  std::string name;
  std::vector<ColorRef> source;
  int target_width;
  std::vector<Shown> expected;
};

class KeyedRowScalingTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(KeyedRowScalingTest, GivesTheAveragedPixelsAndMask) {
  const RowCase& c = GetParam();
  const KeyedPicture out = ScaleKeyedPicture(RowOf(c.source), Size{c.target_width, 1});
  ASSERT_EQ(out.pixels.width(), c.target_width);
  ASSERT_EQ(out.pixels.height(), 1);
  for (int x = 0; x < c.target_width; ++x) {
    SCOPED_TRACE(::testing::Message() << "target pixel " << x);
    const Shown& want = c.expected[static_cast<size_t>(x)];
    EXPECT_EQ(out.IsOpaque(x, 0), want.opaque);
    if (want.opaque) {
      EXPECT_EQ(out.pixels.GetPixel(x, 0), want.colour);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeyedRowScalingTest,
    ::testing::Values(
        RowCase{"SameSizeKeepsEveryPixel",
                {kRed, kWhite, Grey(254)},
                3,
                {{true, kRed}, {false, 0}, {true, Grey(254)}}},
        RowCase{"HalvingAveragesPairs",
                {Grey(10), Grey(30), Grey(100), Grey(201)},
                2,
                {{true, Grey(20)}, {true, Grey(151)}}},
        // 3 -> 2: the middle pixel is split, a third to each target pixel.
        RowCase{"SizesThatDoNotDivideWeighTheSplitPixel",
                {Grey(0), Grey(90), Grey(180)},
                2,
                {{true, Grey(30)}, {true, Grey(150)}}},
        RowCase{"MostlyWhiteStaysTransparent", {kRed, kWhite, kWhite, kWhite}, 1, {{false, 0}}},
        // An edge shows its own colour, not one lightened by the white
        // beside it.
        RowCase{"HalfOpaqueShowsTheOpaquePartUnblended",
                {kRed, kRed, kWhite, kWhite},
                1,
                {{true, kRed}}},
        RowCase{"OnlyOpaquePixelsAreAveraged",
                {kRed, kBlue, kWhite, kWhite},
                1,
                {{true, MakeColor(128, 0, 128)}}},
        // Light pixels may average to pure white; they were shown, so the
        // result is too.
        RowCase{"AverageThatComesOutWhiteStaysOpaque",
                {MakeColor(255, 255, 254), MakeColor(255, 254, 255)},
                1,
                {{true, kWhite}}},
        RowCase{"AllWhiteIsTransparent", {kWhite, kWhite, kWhite}, 1, {{false, 0}}},
        RowCase{"GrowingRepeatsEachPixel",
                {kRed, kBlue},
                4,
                {{true, kRed}, {true, kRed}, {true, kBlue}, {true, kBlue}}},
        // 2 -> 3: the middle target pixel lies half on each source pixel.
        RowCase{"GrowingBlendsAtTheBoundary",
                {Grey(0), Grey(200)},
                3,
                {{true, Grey(0)}, {true, Grey(100)}, {true, Grey(200)}}}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

TEST(KeyedScalingTest, RowsAndColumnsAreAveragedTogether) {
  // 2 x 2 -> 1 x 1: three opaque quarters average, the white one is left out.
  Image square(2, 2, kWhite);
  square.SetPixel(0, 0, Grey(30));
  square.SetPixel(1, 0, Grey(60));
  square.SetPixel(0, 1, Grey(90));
  const KeyedPicture out = ScaleKeyedPicture(square, Size{1, 1});
  ASSERT_FALSE(out.empty());
  EXPECT_TRUE(out.IsOpaque(0, 0));
  EXPECT_EQ(out.pixels.GetPixel(0, 0), Grey(60));
}

TEST(KeyedScalingTest, ABoardShrunkIntoThePreviewKeepsItsColourAndWhiteFrame) {
  // A board of 790 x 541 in a white frame of 20 pixels, shrunk to 210 x 160
  // as the hint display shows it.
  Image board(790, 541, kWhite);
  for (int y = 20; y < 521; ++y) {
    for (int x = 20; x < 770; ++x) board.SetPixel(x, y, MakeColor(40, 120, 200));
  }
  const KeyedPicture out = ScaleKeyedPicture(board, Size{210, 160});
  ASSERT_EQ(out.pixels.width(), 210);
  ASSERT_EQ(out.pixels.height(), 160);
  EXPECT_FALSE(out.IsOpaque(0, 0));
  EXPECT_FALSE(out.IsOpaque(209, 159));
  for (const Point p : {Point{10, 10}, Point{105, 80}, Point{199, 149}}) {
    SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
    EXPECT_TRUE(out.IsOpaque(p.x, p.y));
    EXPECT_EQ(out.pixels.GetPixel(p.x, p.y), MakeColor(40, 120, 200));
  }
}

TEST(KeyedScalingTest, NothingToScaleGivesAnEmptyPicture) {
  const struct {
    const char* name;
    Image source;
    Size size;
  } cases[] = {
      {"empty source", Image(), Size{10, 10}},
      {"no width", Image(4, 4), Size{0, 10}},
      {"negative height", Image(4, 4), Size{10, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyedPicture out = ScaleKeyedPicture(c.source, c.size);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(out.IsOpaque(0, 0));
  }
}

}  // namespace
}  // namespace velmora
