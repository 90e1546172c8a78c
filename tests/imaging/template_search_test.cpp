#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/matching.h"
#include "imaging/test_pictures.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;

// Each test starts from tolerance 0 and leaves it there.
class TemplateSearchTest : public ::testing::Test {
 protected:
  TemplateSearchTest() { g_colorTolerance = 0; }
  ~TemplateSearchTest() override { g_colorTolerance = 0; }
};

void Stamp(Image& area, const Image& templ, Point at) {
  for (int y = 0; y < templ.height(); ++y) {
    for (int x = 0; x < templ.width(); ++x) {
      area.SetPixel(at.x + x, at.y + y, templ.GetPixel(x, y));
    }
  }
}

// Changes the first `count` pixels of the picture in raster order by a lot.
Image WithMismatches(Image picture, int count) {
  for (int i = 0; i < count; ++i) {
    const int x = i % picture.width();
    const int y = i / picture.width();
    picture.SetPixel(x, y, picture.GetPixel(x, y) ^ 0x808080);
  }
  return picture;
}

const Point kNotWritten{-7, -7};

struct PlacementCase {
  const char* name;
  int area_w, area_h;
  int templ_w, templ_h;
  std::vector<Point> stamps;  // where the template is placed, in this order
  bool found;
  Point point;
};

TEST_F(TemplateSearchTest, ReportsTheFirstHitInRasterOrderAsItsCentre) {
  const PlacementCase cases[] = {
      {"upper occurrence wins over one further left",
       20,
       15,
       3,
       3,
       {{10, 5}, {2, 8}},
       true,
       {11, 6}},
      {"left occurrence wins in one row", 20, 15, 3, 3, {{12, 4}, {3, 4}}, true, {4, 5}},
      {"even size: right of and below the centre", 20, 15, 4, 2, {{6, 3}}, true, {8, 4}},
      {"at the bottom-right corner", 20, 15, 3, 3, {{17, 12}}, true, {18, 13}},
      {"same size as the area", 6, 5, 6, 5, {{0, 0}}, true, {3, 2}},
      {"absent", 20, 15, 3, 3, {}, false, kNotWritten},
      {"wider than the area", 5, 5, 6, 2, {}, false, kNotWritten},
      {"taller than the area", 5, 5, 2, 6, {}, false, kNotWritten},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Image area = NoisePicture(c.area_w, c.area_h, 1);
    const Image templ = NoisePicture(c.templ_w, c.templ_h, 2);
    for (Point at : c.stamps) Stamp(area, templ, at);
    Point found = kNotWritten;
    EXPECT_EQ(FindBitmapInBitmap(area, templ, &found), c.found);
    EXPECT_EQ(found, c.point);
    found = kNotWritten;
    EXPECT_EQ(FindBitmapInBitmapLoose(area, templ, &found, 0), c.found);
    EXPECT_EQ(found, c.point);
  }
}

TEST_F(TemplateSearchTest, SameSizeTemplateIsComparedOnlyAtTheOrigin) {
  const Image area = NoisePicture(6, 5, 3);
  Image shifted;
  ASSERT_TRUE(CropBitmap(area, 1, 0, 6, 4, &shifted));  // same size, one column over
  Point found = kNotWritten;
  EXPECT_FALSE(FindBitmapInBitmap(area, shifted, &found));
  EXPECT_EQ(found, kNotWritten);
}

TEST_F(TemplateSearchTest, EmptyPicturesNeverMatch) {
  const Image area = NoisePicture(8, 8, 4);
  Point found = kNotWritten;
  EXPECT_FALSE(FindBitmapInBitmap(area, Image(), &found));
  EXPECT_FALSE(FindBitmapInBitmapLoose(area, Image(), &found, 100));
  EXPECT_FALSE(FindBitmapInBitmap(Image(), area, &found));
  EXPECT_FALSE(FindBitmapInBitmap(Image(), Image(), &found));
  EXPECT_EQ(found, kNotWritten);
}

// Adds `delta` to one channel of every pixel.
Image ShiftChannel(const Image& source, int channel, int delta) {
  Image out = source;
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      uint8_t& value = out.Row(y)[x * 3 + channel];
      value = static_cast<uint8_t>(value + delta);
    }
  }
  return out;
}

TEST_F(TemplateSearchTest, ToleranceIsPerChannelAndInclusive) {
  // Channel values 60..195 leave room for +-30 either way, and neighbours
  // differ enough that only the true position matches.
  Image area = NoisePicture(12, 9, 12);
  for (int y = 0; y < 9; ++y) {
    uint8_t* p = area.Row(y);
    for (int i = 0; i < 12 * 3; ++i) p[i] = static_cast<uint8_t>(60 + p[i] % 136);
  }
  Image cut;
  ASSERT_TRUE(CropBitmap(area, 4, 3, 7, 5, &cut));
  struct Case {
    const char* name;
    int channel;  // 0 blue, 1 green, 2 red
    int delta;
  };
  const Case cases[] = {
      {"blue up", 0, 30}, {"green down", 1, -30}, {"red up", 2, 30}, {"red down", 2, -30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Image templ = ShiftChannel(cut, c.channel, c.delta);
    Point found = kNotWritten;
    g_colorTolerance = 29;
    EXPECT_FALSE(FindBitmapInBitmap(area, templ, &found));
    g_colorTolerance = 30;
    EXPECT_TRUE(FindBitmapInBitmap(area, templ, &found));
    EXPECT_EQ(found, (Point{6, 4}));
  }
  // Every channel off by 30: a sum of 90, yet each channel is within 30.
  const Image all = ShiftChannel(ShiftChannel(ShiftChannel(cut, 0, 30), 1, 30), 2, 30);
  Point found = kNotWritten;
  g_colorTolerance = 30;
  EXPECT_TRUE(FindBitmapInBitmap(area, all, &found));
  EXPECT_EQ(found, (Point{6, 4}));
}

struct AllowanceCase {
  int w, h, percent;
  int allowed;  // mismatching pixels that are still accepted
};

TEST_F(TemplateSearchTest, LooseSearchAllowsTruncatedPercentOfThePixels) {
  const AllowanceCase cases[] = {
      {10, 10, 5, 5}, {50, 43, 10, 215}, {23, 23, 15, 79}, {15, 15, 10, 22}, {3, 3, 10, 0},
  };
  for (const AllowanceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.percent << " %");
    const Image area = NoisePicture(c.w, c.h, 5);
    Point found = kNotWritten;
    EXPECT_TRUE(FindBitmapInBitmapLoose(area, WithMismatches(area, c.allowed), &found, c.percent));
    EXPECT_EQ(found, (Point{c.w / 2, c.h / 2}));
    EXPECT_FALSE(
        FindBitmapInBitmapLoose(area, WithMismatches(area, c.allowed + 1), &found, c.percent));
    EXPECT_FALSE(FindBitmapInBitmap(area, WithMismatches(area, 1), &found));
  }
}

TEST_F(TemplateSearchTest, LooseSearchTakesTheFirstAcceptableCandidateNotTheBest) {
  Image area = NoisePicture(30, 30, 6);
  const Image templ = NoisePicture(10, 10, 7);
  Stamp(area, WithMismatches(templ, 5), {1, 1});  // good enough, and first
  Stamp(area, templ, {15, 15});                   // exact, but later
  Point found = kNotWritten;
  EXPECT_TRUE(FindBitmapInBitmapLoose(area, templ, &found, 5));
  EXPECT_EQ(found, (Point{6, 6}));
  EXPECT_TRUE(FindBitmapInBitmap(area, templ, &found));
  EXPECT_EQ(found, (Point{20, 20}));
}

TEST_F(TemplateSearchTest, OutOfRangePercentages) {
  const Image area = NoisePicture(9, 7, 8);
  const Image other = NoisePicture(4, 3, 9);
  Point found = kNotWritten;
  EXPECT_TRUE(FindBitmapInBitmapLoose(area, other, &found, 100));  // anything goes
  EXPECT_EQ(found, (Point{2, 1}));
  EXPECT_TRUE(FindBitmapInBitmapLoose(area, other, &found, INT_MAX));
  Image exact;
  ASSERT_TRUE(CropBitmap(area, 2, 2, 5, 4, &exact));
  found = kNotWritten;
  // -10 % of 12 pixels truncates to -1: not even an exact copy is accepted.
  // (-5 % would truncate to 0 and accept it.)
  EXPECT_FALSE(FindBitmapInBitmapLoose(area, exact, &found, -10));
  EXPECT_TRUE(FindBitmapInBitmapLoose(area, exact, &found, -5));
  found = kNotWritten;
  EXPECT_FALSE(FindBitmapInBitmapLoose(area, exact, &found, INT_MIN));
  EXPECT_EQ(found, kNotWritten);
}

// Searches in rectangles of the window snapshot, with pictures from an
// override folder for the resource variants.
class AreaSearchTest : public TemplateSearchTest {
 protected:
  AreaSearchTest() : dir_("area_search") {
    SetPictureOverrideFolder(dir_.path());
    g_windowSnapshot = NoisePicture(80, 60, 10);
    templ_ = NoisePicture(5, 4, 11);
    Stamp(g_windowSnapshot, templ_, {30, 20});
    EXPECT_TRUE(WriteBmpFile(templ_, dir_.path() + "/4300.bmp"));
  }
  ~AreaSearchTest() override {
    SetPictureOverrideFolder("");
    g_windowSnapshot = Image();
  }

  ScratchFolder dir_;
  Image templ_;
};

TEST_F(AreaSearchTest, PointsAreInWindowCoordinates) {
  struct Case {
    const char* name;
    int l, t, r, b;
    bool found;
  };
  const Case cases[] = {
      {"around it", 25, 15, 45, 35, true},
      {"exactly it", 30, 20, 34, 23, true},
      {"one column short on the right", 30, 20, 33, 23, false},
      {"one column short on the left", 31, 20, 34, 23, false},
      {"one row short", 30, 20, 34, 22, false},
      {"elsewhere", 0, 0, 20, 20, false},
      {"beyond the snapshot", 70, 50, 100, 100, false},
  };
  const Point centre{32, 22};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point want = c.found ? centre : kNotWritten;
    Point found = kNotWritten;
    EXPECT_EQ(FindBitmapInArea(templ_, &found, c.l, c.t, c.r, c.b), c.found);
    EXPECT_EQ(found, want);
    found = kNotWritten;
    EXPECT_EQ(FindBitmapInAreaLoose(templ_, &found, c.l, c.t, c.r, c.b, 5), c.found);
    EXPECT_EQ(found, want);
    found = kNotWritten;
    EXPECT_EQ(FindResourceBitmapInArea(4300, &found, c.l, c.t, c.r, c.b), c.found);
    EXPECT_EQ(found, want);
    found = kNotWritten;
    EXPECT_EQ(FindResourceBitmapInAreaLoose(4300, &found, c.l, c.t, c.r, c.b, 5), c.found);
    EXPECT_EQ(found, want);
  }
}

TEST_F(AreaSearchTest, UnknownResourceOrNoSnapshotFindsNothing) {
  Point found = kNotWritten;
  EXPECT_FALSE(FindResourceBitmapInArea(4301, &found, 0, 0, 79, 59));
  EXPECT_FALSE(FindResourceBitmapInAreaLoose(4301, &found, 0, 0, 79, 59, 100));
  EXPECT_FALSE(FindResourceBitmapInBitmapLoose(g_windowSnapshot, 4301, &found, 100));
  EXPECT_TRUE(FindResourceBitmapInBitmapLoose(g_windowSnapshot, 4300, &found, 0));
  EXPECT_EQ(found, (Point{32, 22}));
  found = kNotWritten;
  g_windowSnapshot = Image();
  EXPECT_FALSE(FindBitmapInArea(templ_, &found, 0, 0, 79, 59));
  EXPECT_EQ(found, kNotWritten);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

int ToleranceSeenInside(int tolerance, bool leave_early) {
  const ScopedColorTolerance scoped(tolerance);
  if (leave_early) return g_colorTolerance;
  ScopedColorTolerance inner(tolerance + 1);
  inner.Set(tolerance + 2);
  return g_colorTolerance;
}

TEST(ScopedColorToleranceTest, PutsBackTheValueItFoundOnEveryWayOut) {
  g_colorTolerance = 7;
  EXPECT_EQ(ToleranceSeenInside(25, /*leave_early=*/true), 25);
  EXPECT_EQ(g_colorTolerance, 7);
  EXPECT_EQ(ToleranceSeenInside(40, /*leave_early=*/false), 42);
  EXPECT_EQ(g_colorTolerance, 7) << "nested scopes unwind to the outer value";
  g_colorTolerance = 0;
}

}  // namespace
}  // namespace velmora
