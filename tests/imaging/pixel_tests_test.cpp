#include <gtest/gtest.h>

#include <climits>
#include <random>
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

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;
const Point kSentinel{99, 99};

class PixelTestsTest : public ::testing::Test {
 protected:
  PixelTestsTest() { g_colorTolerance = 0; }
  ~PixelTestsTest() override { g_colorTolerance = 0; }
};

TEST_F(PixelTestsTest, CountsPixelsWithinThePassedTolerancePerChannel) {
  Image img(4, 3, kWhite);
  img.SetPixel(0, 0, MakeColor(100, 50, 20));
  img.SetPixel(3, 2, MakeColor(110, 60, 30));  // 10 off in every channel
  img.SetPixel(1, 1, MakeColor(100, 50, 31));  // 11 off in blue only
  struct Case {
    int tolerance;
    int count;
  };
  const Case cases[] = {{0, 1}, {9, 1}, {10, 2}, {11, 3}, {-1, 0}};
  g_colorTolerance = 255;  // must not matter
  for (const Case& c : cases) {
    EXPECT_EQ(CountColorPixels(img, MakeColor(100, 50, 20), c.tolerance), c.count)
        << "tolerance " << c.tolerance;
  }
  EXPECT_EQ(CountColorPixels(img, kWhite, 0), 9);
  EXPECT_EQ(CountColorPixels(Image(), kWhite, 255), 0);
}

TEST_F(PixelTestsTest, CountsInAnAreaOfTheSnapshot) {
  g_windowSnapshot = Image(20, 10, kWhite);
  g_windowSnapshot.SetPixel(5, 5, kRed);
  g_windowSnapshot.SetPixel(6, 5, kRed);
  EXPECT_EQ(CountColorPixelsInArea(kRed, 5, 5, 5, 5, 0), 1);
  EXPECT_EQ(CountColorPixelsInArea(kRed, 0, 0, 19, 9, 0), 2);
  EXPECT_EQ(CountColorPixelsInArea(kRed, 7, 0, 19, 9, 0), 0);
  EXPECT_EQ(CountColorPixelsInArea(kRed, 5, 5, 4, 5, 0), 0);  // empty rectangle
  g_windowSnapshot = Image();
  EXPECT_EQ(CountColorPixelsInArea(kRed, 0, 0, 19, 9, 255), 0);
}

// A 10 x 8 white picture with red pixels where the cases need them.
Image ScanPicture() {
  Image img(10, 8, kWhite);
  for (Point p : {Point{6, 2}, Point{1, 4}, Point{7, 6}, Point{0, 1}, Point{9, 7}}) {
    img.SetPixel(p.x, p.y, kRed);
  }
  return img;
}

struct ScanCase {
  const char* name;
  int l, t, r, b;
  bool from_bottom;
  bool found;
  Point point;  // the point afterwards; kSentinel when left alone
};

TEST_F(PixelTestsTest, FindColorPixelScansAHalfOpenRectangleRowByRow) {
  const Image img = ScanPicture();
  const ScanCase cases[] = {
      {"top-down: topmost row first", 1, 0, 10, 8, false, true, {6, 2}},
      {"bottom-up: lowest row, leftmost in it", 0, 0, 9, 7, true, true, {7, 6}},
      {"bottom-up is not the lowest of the leftmost column", 1, 3, 9, 7, true, true, {7, 6}},
      {"right is exclusive", 1, 0, 6, 3, false, false, kUnsetPoint},
      {"right just past the pixel", 1, 0, 7, 3, false, true, {6, 2}},
      {"bottom is exclusive", 1, 0, 10, 2, false, false, kUnsetPoint},
      {"r equal to l scans nothing", 6, 0, 6, 8, false, false, kUnsetPoint},
      {"b equal to t scans nothing", 0, 4, 10, 4, true, false, kUnsetPoint},
      {"r and b beyond the picture are held to it", 9, 7, 50, 50, false, true, {9, 7}},
      {"negative l and t start at the edge", -5, -3, 3, 3, false, true, {0, 1}},
      {"l at the width leaves the point", 10, 0, 20, 8, false, false, kSentinel},
      {"l beyond the width leaves the point", 15, 0, 20, 8, false, false, kSentinel},
      {"t beyond the height leaves the point", 0, 9, 10, 12, false, false, kSentinel},
      {"negative r scans nothing", 0, 0, -4, 8, false, false, kUnsetPoint},
      {"extreme bounds", INT_MIN, INT_MIN, INT_MAX, INT_MAX, true, true, {9, 7}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    Point point = kSentinel;
    EXPECT_EQ(FindColorPixel(img, kRed, &point, c.l, c.t, c.r, c.b, c.from_bottom), c.found);
    EXPECT_EQ(point, c.point);
  }
}

TEST_F(PixelTestsTest, FindColorPixelUsesTheGlobalTolerance) {
  Image img(3, 3, kWhite);
  img.SetPixel(2, 2, MakeColor(200, 20, 20));
  Point point = kSentinel;
  EXPECT_FALSE(FindColorPixel(img, MakeColor(220, 0, 0), &point, 0, 0, 3, 3, false));
  g_colorTolerance = 20;
  EXPECT_TRUE(FindColorPixel(img, MakeColor(220, 0, 0), &point, 0, 0, 3, 3, false));
  EXPECT_EQ(point, (Point{2, 2}));
  point = kSentinel;
  EXPECT_FALSE(FindColorPixel(Image(), kWhite, &point, 0, 0, 3, 3, false));
  EXPECT_EQ(point, kSentinel);
}

Image WithBlock(Image img, int l, int t, int r, int b, ColorRef color) {
  for (int y = t; y <= b; ++y) {
    for (int x = l; x <= r; ++x) img.SetPixel(x, y, color);
  }
  return img;
}

TEST_F(PixelTestsTest, ClustersComeInTheOrderTheirFirstPixelIsMet) {
  // The upper group lies further right; the lower one is met later.
  Image img = WithBlock(Image(200, 160), 120, 10, 129, 19, kWhite);
  img = WithBlock(img, 20, 110, 29, 119, kWhite);
  std::vector<Rect> rects;
  EXPECT_TRUE(FindColorClusters(img, kWhite, 0, &rects, 45, 50));
  EXPECT_EQ(rects, (std::vector<Rect>{{120, 10, 129, 19}, {20, 110, 29, 119}}));
}

TEST_F(PixelTestsTest, ClusterSeedsNeverMove) {
  // A 100-pixel line splits where it leaves each seed's square.
  const Image line = WithBlock(Image(120, 3), 0, 1, 99, 1, kWhite);
  std::vector<Rect> rects;
  EXPECT_TRUE(FindColorClusters(line, kWhite, 0, &rects, 45, 1));
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 1, 45, 1}, {46, 1, 91, 1}, {92, 1, 99, 1}}));
  // A pixel near two seeds joins the one made first.
  Image two(100, 3);
  two.SetPixel(0, 0, kWhite);
  two.SetPixel(50, 0, kWhite);
  two.SetPixel(25, 1, kWhite);
  EXPECT_TRUE(FindColorClusters(two, kWhite, 0, &rects, 45, 1));
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 25, 1}, {50, 0, 50, 0}}));
}

TEST_F(PixelTestsTest, ClustersBelowTheMinimumAreDropped) {
  Image img = WithBlock(Image(300, 40), 0, 0, 9, 9, kWhite);  // 100 pixels
  img = WithBlock(img, 100, 0, 101, 1, kWhite);               // 4 pixels
  img = WithBlock(img, 200, 0, 209, 9, MakeColor(250, 250, 250));
  std::vector<Rect> rects;
  EXPECT_TRUE(FindColorClusters(img, kWhite, 0, &rects, 45, 5));
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 9, 9}}));
  EXPECT_TRUE(FindColorClusters(img, kWhite, 5, &rects, 45, 5));  // the tolerance argument counts
  EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 9, 9}, {200, 0, 209, 9}}));
}

TEST_F(PixelTestsTest, ClustersKeepingNothingLeaveTheListAlone) {
  const std::vector<Rect> before{{1, 2, 3, 4}};
  struct Case {
    const char* name;
    Image img;
    int min_count;
  };
  const Case cases[] = {
      {"too small", WithBlock(Image(50, 50), 0, 0, 2, 2, kWhite), 10},
      {"no matching pixel", Image(50, 50), 1},
      {"empty picture", Image(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Rect> rects = before;
    EXPECT_FALSE(FindColorClusters(c.img, kWhite, 0, &rects, 45, c.min_count));
    EXPECT_EQ(rects, before);
  }
}

TEST_F(PixelTestsTest, IsolateColorMakesATwoColourPicture) {
  Image img(3, 2, MakeColor(10, 10, 10));
  img.SetPixel(1, 0, MakeColor(3, 0, 5));
  img.SetPixel(2, 1, MakeColor(6, 0, 0));
  Image out;
  EXPECT_TRUE(IsolateColor(img, 0x000000, kWhite, &out, 5));
  EXPECT_EQ(out.GetPixel(1, 0), 0x000000u);  // kept, set to exactly the colour
  EXPECT_EQ(out.GetPixel(2, 1), kWhite);     // 6 off
  EXPECT_EQ(out.GetPixel(0, 0), kWhite);
  // Into the source itself, and with nothing kept.
  EXPECT_FALSE(IsolateColor(img, kRed, 0x000000, &img, 0));
  EXPECT_EQ(CountColorPixels(img, 0x000000, 0), 6);
  EXPECT_FALSE(IsolateColor(Image(), kRed, 0x000000, &out, 0));
  EXPECT_TRUE(out.empty());
}

// The colour rule written out plainly, for the cases below: every channel
// within the tolerance of the colour's.
bool PlainlyWithin(ColorRef pixel, ColorRef color, int tolerance) {
  const auto within = [tolerance](int a, int b) {
    return static_cast<int64_t>(std::abs(a - b)) <= static_cast<int64_t>(tolerance);
  };
  return within(BlueOf(pixel), BlueOf(color)) && within(GreenOf(pixel), GreenOf(color)) &&
         within(RedOf(pixel), RedOf(color));
}

// A picture whose channels lie at, just inside and just outside the
// tolerance around the colour (and at the ends of 0..255), so that every
// edge of the per-channel test is met many times.
Image PictureAroundColor(int width, int height, ColorRef color, int tolerance, uint32_t seed) {
  std::mt19937 random(seed);
  const int t = std::clamp(tolerance, 0, 300);
  const int offsets[] = {0, 1, -1, t, -t, t + 1, -t - 1, t - 1, 1 - t, 255, -255};
  std::uniform_int_distribution<size_t> pick(0, std::size(offsets) - 1);
  const auto channel = [&](int value) {
    return static_cast<uint8_t>(std::clamp(value + offsets[pick(random)], 0, 255));
  };
  Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.SetPixel(
          x, y, MakeColor(channel(RedOf(color)), channel(GreenOf(color)), channel(BlueOf(color))));
    }
  }
  return picture;
}

TEST_F(PixelTestsTest, ColourTestsAgreeWithThePlainRuleAtEveryEdge) {
  const ColorRef colors[] = {MakeColor(0, 0, 0), MakeColor(255, 255, 255), MakeColor(100, 50, 20),
                             MakeColor(3, 252, 128)};
  const int tolerances[] = {INT_MIN, -1, 0, 1, 5, 40, 254, 255, 256, 1000, INT_MAX};
  // Rows shorter than one step of the vector test, and rows of several
  // 32-pixel steps with pixels left over.
  const int widths[] = {13, 77};
  uint32_t seed = 1;
  for (const int width : widths) {
    for (const ColorRef color : colors) {
      for (const int tolerance : tolerances) {
        SCOPED_TRACE("width " + std::to_string(width) + ", colour " + std::to_string(color) +
                     ", tolerance " + std::to_string(tolerance));
        const Image picture = PictureAroundColor(width, 7, color, tolerance, seed++);
        int expected = 0;
        Point first = kSentinel;
        for (int y = 0; y < picture.height(); ++y) {
          for (int x = 0; x < picture.width(); ++x) {
            if (!PlainlyWithin(picture.GetPixel(x, y), color, tolerance)) continue;
            if (expected++ == 0) first = {x, y};
          }
        }
        EXPECT_EQ(CountColorPixels(picture, color, tolerance), expected);
        g_windowSnapshot = picture;
        // Two columns past the snapshot's right edge: black there.
        const int black_extra = PlainlyWithin(0, color, tolerance) ? 2 * picture.height() : 0;
        EXPECT_EQ(CountColorPixelsInArea(color, 0, 0, picture.width() + 1, picture.height() - 1,
                                         tolerance),
                  expected + black_extra);
        g_windowSnapshot = Image();
        g_colorTolerance = tolerance;
        Point found = kSentinel;
        EXPECT_EQ(
            FindColorPixel(picture, color, &found, 0, 0, picture.width(), picture.height(), false),
            expected > 0);
        EXPECT_EQ(found, expected > 0 ? first : kUnsetPoint);
        g_colorTolerance = 0;
        Image isolated;
        EXPECT_EQ(IsolateColor(picture, color, color ^ 0xFFFFFF, &isolated, tolerance),
                  expected > 0);
        for (int y = 0; y < picture.height(); ++y) {
          for (int x = 0; x < picture.width(); ++x) {
            const bool keeps = PlainlyWithin(picture.GetPixel(x, y), color, tolerance);
            EXPECT_EQ(isolated.GetPixel(x, y), keeps ? color : color ^ 0xFFFFFF) << x << ", " << y;
          }
        }
        // One cluster holds every pixel within when the radius covers the picture.
        std::vector<Rect> clusters;
        EXPECT_EQ(FindColorClusters(picture, color, tolerance, &clusters, 100, 1), expected > 0);
        EXPECT_EQ(clusters.size(), expected > 0 ? 1u : 0u);
      }
    }
  }
}

class DifferenceBitmapTest : public ::testing::Test {
 protected:
  DifferenceBitmapTest() : dir_("difference") {
    SetPictureOverrideFolder(dir_.path());
    reference_ = NoisePicture(6, 4, 21);
    EXPECT_TRUE(WriteBmpFile(reference_, dir_.path() + "/4400.bmp"));
  }
  ~DifferenceBitmapTest() override { SetPictureOverrideFolder(""); }

  ScratchFolder dir_;
  Image reference_;
};

TEST_F(DifferenceBitmapTest, EqualCaptureGivesBlack) {
  Image out;
  EXPECT_TRUE(DifferenceBitmap(4400, reference_, &out, 5));
  EXPECT_EQ(out, Image(6, 4));
}

TEST_F(DifferenceBitmapTest, ChannelsBeyondTheToleranceBecomeTheirXor) {
  Image capture = reference_;
  const ColorRef base = reference_.GetPixel(2, 1);
  // Blue 5 off (kept as 0), green 6 off (XOR), red unchanged.
  const uint8_t blue = BlueOf(base) >= 128 ? BlueOf(base) - 5 : BlueOf(base) + 5;
  const uint8_t green = GreenOf(base) >= 128 ? GreenOf(base) - 6 : GreenOf(base) + 6;
  capture.SetPixel(2, 1, MakeColor(RedOf(base), green, blue));
  Image out;
  EXPECT_TRUE(DifferenceBitmap(4400, capture, &out, 5));
  EXPECT_EQ(out.GetPixel(2, 1), MakeColor(0, GreenOf(base) ^ green, 0));
  EXPECT_EQ(CountColorPixels(out, 0x000000, 0), 23);
}

TEST_F(DifferenceBitmapTest, DifferentSizesMeetAtTheBottomLeftCorner) {
  const Image capture(2, 2, kWhite);
  Image out;
  EXPECT_TRUE(DifferenceBitmap(4400, capture, &out, 0));
  ASSERT_EQ(GetBitmapSize(out), (Size{6, 4}));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const ColorRef ref = reference_.GetPixel(x, y);
      const bool common = x < 2 && y >= 2;  // the capture's two rows are the reference's last two
      const ColorRef want = common ? (ref ^ kWhite) : ref;
      EXPECT_EQ(out.GetPixel(x, y), want) << x << ", " << y;
    }
  }
}

TEST_F(DifferenceBitmapTest, EveryByteAgreesWithThePlainRule) {
  // Rows long enough to be taken many bytes at a time and with bytes left
  // over, against captures whose bytes lie at, just inside and just outside
  // the tolerance from the reference's.
  const int widths[] = {1, 5, 6, 16, 21, 43};
  const int tolerances[] = {INT_MIN, -1, 0, 1, 5, 254, 255, 256, INT_MAX};
  uint32_t seed = 7;
  for (const int width : widths) {
    const Image reference = NoisePicture(width, 3, seed++);
    ASSERT_TRUE(WriteBmpFile(reference, dir_.path() + "/4402.bmp"));
    for (const int tolerance : tolerances) {
      SCOPED_TRACE("width " + std::to_string(width) + ", tolerance " + std::to_string(tolerance));
      std::mt19937 random(seed++);
      const int t = std::clamp(tolerance, 0, 300);
      const int offsets[] = {0, t, -t, t + 1, -t - 1, t - 1, 1 - t, 128};
      std::uniform_int_distribution<size_t> pick(0, std::size(offsets) - 1);
      Image capture = reference;
      for (int y = 0; y < capture.height(); ++y) {
        uint8_t* p = capture.Row(y);
        for (int i = 0; i < 3 * width; ++i) {
          p[i] = static_cast<uint8_t>(std::clamp(p[i] + offsets[pick(random)], 0, 255));
        }
      }
      Image out;
      ASSERT_TRUE(DifferenceBitmap(4402, capture, &out, tolerance));
      for (int y = 0; y < capture.height(); ++y) {
        for (int i = 0; i < 3 * width; ++i) {
          const int a = reference.Row(y)[i];
          const int b = capture.Row(y)[i];
          const bool within = static_cast<int64_t>(std::abs(a - b)) <= tolerance;
          EXPECT_EQ(out.Row(y)[i], within ? 0 : a ^ b) << "row " << y << ", byte " << i;
        }
      }
    }
  }
}

TEST_F(DifferenceBitmapTest, MissingReferenceGivesNoPicture) {
  Image out = reference_;
  EXPECT_FALSE(DifferenceBitmap(4401, reference_, &out, 5));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace velmora
