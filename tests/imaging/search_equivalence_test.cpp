// The program's template search against the straightforward scan it stands
// for: the same answer (found or not, and the point) on the practice game's
// screenshots, searched where and how the readers search them, and on many
// random pictures, with every form of the search loop this machine runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "../bench/reference_search.h"
#include "imaging/bitmap_ops.h"
#include "imaging/fast_search.h"
#include "imaging/matching.h"
#include "imaging/packed_picture.h"
#include "imaging/png_file.h"
#include "imaging/search_kernel.h"

namespace velmora {
namespace {

// The tolerances the readers search with.
constexpr std::array<int, 8> kReaderTolerances = {0, 25, 35, 40, 45, 55, 60, 65};

// The one-at-a-time form is as slow as the reference, so the screenshots,
// whose searches are large, run the vector forms only.
// Forms this processor lacks run as the next narrower one.
constexpr std::array<SearchKernel, 4> kAllKernels = {SearchKernel::kScalar, SearchKernel::kSse2,
                                                     SearchKernel::kAvx2, SearchKernel::kAvx512};
constexpr std::array<SearchKernel, 3> kVectorKernels = {SearchKernel::kSse2, SearchKernel::kAvx2,
                                                        SearchKernel::kAvx512};

struct Answer {
  bool found = false;
  Point point{-1, -1};

  friend bool operator==(const Answer&, const Answer&) = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& a) {
  if (!a.found) return out << "not found";
  return out << "found at (" << a.point.x << ", " << a.point.y << ")";
}

Answer Reference(const Image& area, const Image& templ, int tolerance, int64_t allowance) {
  Answer a;
  a.found = reference::FindTemplate(area, templ, tolerance, allowance, &a.point);
  return a;
}

// Percent 0 stands for the strict search.
int64_t AllowanceFor(const Image& templ, int percent) {
  return percent == 0 ? 0 : reference::LooseAllowance(percent, templ.width(), templ.height());
}

// The program's answers for one question: the public search on the picture,
// the same question on the snapshot, and each form of the loop.
void ExpectSameAnswers(const Image& area, const Image& templ, int tolerance, int percent,
                       const std::string& what, bool all_kernels = false) {
  SCOPED_TRACE(what + ", tolerance " + std::to_string(tolerance) + ", percent " +
               std::to_string(percent));
  const int64_t allowance = AllowanceFor(templ, percent);
  const Answer expected = Reference(area, templ, tolerance, allowance);

  g_colorTolerance = tolerance;
  Answer public_answer;
  public_answer.found = percent == 0
                            ? FindBitmapInBitmap(area, templ, &public_answer.point)
                            : FindBitmapInBitmapLoose(area, templ, &public_answer.point, percent);
  EXPECT_EQ(public_answer, expected) << "FindBitmapInBitmap";

  PackedPicture packed;
  packed.PackWhole(area);
  const std::span<const SearchKernel> kernels =
      all_kernels ? std::span<const SearchKernel>(kAllKernels) : kVectorKernels;
  for (SearchKernel kernel : kernels) {
    Answer a;
    Point left_top{};
    a.found = FindTemplateInPacked(packed, templ, tolerance, allowance, &left_top, kernel);
    if (a.found) a.point = {left_top.x + templ.width() / 2, left_top.y + templ.height() / 2};
    EXPECT_EQ(a, expected) << "kernel " << static_cast<int>(kernel);
  }
  g_colorTolerance = 0;
}

// --- Screenshots ------------------------------------------------------------

struct Screenshot {
  std::string name;
  Image picture;
  Point origin;
  nlohmann::json description;
};

std::vector<Screenshot> Screenshots() {
  std::vector<Screenshot> shots;
  const std::filesystem::path folder = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/fixtures";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".png") continue;
    std::filesystem::path json_path = entry.path();
    json_path.replace_extension(".json");
    std::ifstream in(json_path);
    if (!in) continue;
    Screenshot shot;
    shot.name = entry.path().stem().string();
    shot.picture = ReadPngFile(entry.path().string());
    shot.description = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (shot.picture.empty() || !shot.description.is_object() ||
        !shot.description.contains("origin")) {
      continue;
    }
    shot.origin = {shot.description["origin"][0].get<int>(),
                   shot.description["origin"][1].get<int>()};
    shots.push_back(std::move(shot));
  }
  std::sort(shots.begin(), shots.end(),
            [](const Screenshot& a, const Screenshot& b) { return a.name < b.name; });
  return shots;
}

Image Crop(const Image& picture, const Rect& r) {
  Image out;
  CropBitmap(picture, r.left, r.top, r.right, r.bottom, &out);
  return out;
}

Image Tile(int sheet_id, int row, int column, int size) {
  return Crop(LoadResourceBitmap(sheet_id),
              {size * column, size * row, size * column + size - 1, size * row + size - 1});
}

Image StripTile(int strip_id, int k, int pitch, int size) {
  return Crop(LoadResourceBitmap(strip_id), {pitch * k, 0, pitch * k + size - 1, size - 1});
}

// The readers' repeated search: after each hit the place is painted over and
// the picture searched again. Both searches must agree at every step.
void ExpectSameRepeatedAnswers(Image area, const Image& templ, int tolerance, int percent, int half,
                               const std::string& what) {
  for (int round = 0; round < 12; ++round) {
    ExpectSameAnswers(area, templ, tolerance, percent, what + ", round " + std::to_string(round));
    const Answer expected = Reference(area, templ, tolerance, AllowanceFor(templ, percent));
    if (!expected.found) return;
    const Point p = expected.point;
    BlankBitmapArea(area, p.x - half, p.y - half, p.x + half, p.y + half);
  }
}

// Ids of the program's pictures, as the readers use them.
constexpr std::array<int, 5> kCorners = {186, 183, 180, 177, 157};

TEST(SearchEquivalenceTest, ScreenshotsSearchedWhereTheReadersSearch) {
  const std::vector<Screenshot> shots = Screenshots();
  ASSERT_FALSE(shots.empty()) << "no screenshots in tests/fixtures";
  for (const Screenshot& shot : shots) {
    SCOPED_TRACE(shot.name);
    const Image& s = shot.picture;
    const int ox = shot.origin.x;
    const int oy = shot.origin.y;

    // The corner box of a located read, with every tolerance, and a quarter
    // of the window as the scan of an unlocated read covers it.
    const Image box = Crop(s, {ox - 25, oy - 25, ox + 25, oy + 25});
    const Image quarter = Crop(s, {0, 0, s.width() / 2, s.height() / 2});
    for (int id : kCorners) {
      const Image corner = LoadResourceBitmap(id);
      for (int t : kReaderTolerances) ExpectSameAnswers(box, corner, t, 0, "corner box");
      ExpectSameAnswers(quarter, corner, 25, 0, "quarter");
    }
    ExpectSameAnswers(Crop(s, {s.width() - 60, 70, s.width(), 375}), LoadResourceBitmap(988), 45,
                      15, "home icon");

    // Dialog buttons in their regions.
    struct Button {
      Rect region;
      std::array<int, 2> pictures;
      int tolerance;
      int percent;
    };
    const Button buttons[] = {
        {{ox + 228, oy + 234, ox + 373, oy + 285}, {184, 185}, 35, 10},
        {{ox + 75, oy + 235, ox + 215, oy + 284}, {187, 188}, 35, 10},
        {{ox + 219, oy + 455, ox + 364, oy + 506}, {181, 182}, 35, 10},
        {{ox + 166, oy + 194, ox + 344, oy + 250}, {178, 179}, 35, 10},
        // The letterings of the portal's dialogs (not on these screens), in
        // a button region, for the 20 % searches on real pictures.
        {{ox + 228, oy + 234, ox + 373, oy + 285}, {987, 991}, 55, 20},
    };
    for (const Button& b : buttons) {
      const Image region = Crop(s, b.region);
      for (int id : b.pictures) {
        ExpectSameAnswers(region, LoadResourceBitmap(id), b.tolerance, b.percent, "button");
      }
    }
    ExpectSameRepeatedAnswers(Crop(s, {ox - 48, oy + 85, ox - 4, oy + 217}),
                              LoadResourceBitmap(198), 35, 10, 5, "stars");

    if (shot.description.value("screenKind", 0) != 5) continue;

    // The board readers' areas and pictures.
    const Rect dishes{ox - 18, oy + 198, ox + 387, oy + 281};
    ExpectSameRepeatedAnswers(Crop(s, dishes), LoadResourceBitmap(195), 35, 10, 9, "dishes");
    ExpectSameRepeatedAnswers(Crop(s, dishes), LoadResourceBitmap(192), 45, 10, 9, "alerts");
    ExpectSameRepeatedAnswers(Crop(s, {ox - 186, oy + 163, ox - 98, oy + 449}),
                              LoadResourceBitmap(196), 45, 10, 5, "knobs");
    const Image bases = Crop(s, {ox + 454, oy + 167, ox + 527, oy + 456});
    for (int k = 0; k < 5; ++k) ExpectSameAnswers(bases, StripTile(193, k, 25, 25), 35, 10, "base");
    const Image flavours = Crop(s, {ox + 540, oy + 153, ox + 602, oy + 433});
    for (int k = 0; k < 6; ++k) {
      ExpectSameAnswers(flavours, StripTile(194, k, 21, 21), 35, 10, "flavour");
    }
    for (int left : {203, 109, 297, 15, 391, 185, 91, 279, -3, 373}) {
      const Image slot = Crop(s, {ox + left - 2, oy + 39, ox + left + 17, oy + 58});
      for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
          ExpectSameAnswers(slot, Tile(189, r, c, 16), r == 0 ? 40 : 60, 10, "slot tile");
        }
      }
    }
    for (const auto& item : shot.description.value("itemTiles", nlohmann::json::array())) {
      const int x = item.value("x", 0);
      const int y = item.value("y", 0);
      const Image place = Crop(s, {x - 17, y - 17, x + 17, y + 17});
      ExpectSameAnswers(place, LoadResourceBitmap(191), 65, 10, "holder");
      for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 6; ++c) {
          ExpectSameAnswers(place, Tile(190, r, c, 29), r == 0 ? 30 : 55, 10, "item tile");
        }
      }
    }
  }
}

// The searches of a rectangle of the snapshot, which read the snapshot's rows
// directly, answer as a search of the crop does, also where the rectangle
// reaches beyond the snapshot (black there).
TEST(SearchEquivalenceTest, SnapshotRectanglesAnswerAsTheirCrops) {
  const std::vector<Screenshot> shots = Screenshots();
  ASSERT_FALSE(shots.empty());
  g_windowSnapshot = shots.front().picture;
  const int w = g_windowSnapshot.width();
  const int h = g_windowSnapshot.height();
  const Rect rects[] = {
      {0, 0, w / 2, h / 2}, {w / 2 - 30, 0, w / 2 + 30, h - 1},
      {-20, -20, 60, 60},   {w - 40, h - 40, w + 20, h + 20},
      {w - 60, 70, w, 375}, {5, 5, 23, 23},
  };
  const int pictures[] = {186, 157, 988, 198};
  for (const Rect& r : rects) {
    const Image crop = Crop(g_windowSnapshot, r);
    for (int id : pictures) {
      const Image templ = LoadResourceBitmap(id);
      for (int percent : {0, 10, 15}) {
        for (int t : {0, 25, 45}) {
          SCOPED_TRACE("rectangle (" + std::to_string(r.left) + ", " + std::to_string(r.top) +
                       "), picture " + std::to_string(id) + ", percent " + std::to_string(percent) +
                       ", tolerance " + std::to_string(t));
          Answer expected = Reference(crop, templ, t, AllowanceFor(templ, percent));
          if (expected.found)
            expected.point = {expected.point.x + r.left, expected.point.y + r.top};
          g_colorTolerance = t;
          Answer a;
          a.found = percent == 0
                        ? FindBitmapInArea(templ, &a.point, r.left, r.top, r.right, r.bottom)
                        : FindBitmapInAreaLoose(templ, &a.point, r.left, r.top, r.right, r.bottom,
                                                percent);
          g_colorTolerance = 0;
          EXPECT_EQ(a, expected);
        }
      }
    }
  }
  g_windowSnapshot = Image();
}

// The counts of a rectangle of the snapshot, which read the snapshot's rows
// directly, equal the counts of its crop, also beyond the snapshot's edges.
TEST(SearchEquivalenceTest, SnapshotCountsAnswerAsTheirCrops) {
  const std::vector<Screenshot> shots = Screenshots();
  ASSERT_FALSE(shots.empty());
  g_windowSnapshot = shots.front().picture;
  const int w = g_windowSnapshot.width();
  const int h = g_windowSnapshot.height();
  const Rect rects[] = {
      {0, 0, w - 1, h - 1}, {-10, -10, 30, 20},    {w - 20, h - 20, w + 20, h + 5},
      {200, 300, 293, 323}, {w + 5, 0, w + 10, 9}, {5, 5, 4, 9},
  };
  const ColorRef colours[] = {0x000000, 0x853E2E, 0xF6FEFF, 0x09DC96};
  for (const Rect& r : rects) {
    Image crop;
    CropBitmap(g_windowSnapshot, r.left, r.top, r.right, r.bottom, &crop);
    for (ColorRef colour : colours) {
      for (int tolerance : {0, 5, 25}) {
        EXPECT_EQ(CountColorPixelsInArea(colour, r.left, r.top, r.right, r.bottom, tolerance),
                  CountColorPixels(crop, colour, tolerance))
            << "rectangle (" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom
            << "), colour " << colour << ", tolerance " << tolerance;
      }
    }
  }
  g_windowSnapshot = Image();
}

// --- Random pictures ----------------------------------------------------------

class Random {
 public:
  explicit Random(uint32_t seed) : engine_(seed) {}
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }
  bool Chance(int percent) { return Between(0, 99) < percent; }
  template <typename T, size_t N>
  T Pick(const std::array<T, N>& values) {
    return values[Between(0, static_cast<int>(N) - 1)];
  }

 private:
  std::mt19937 engine_;
};

// Areas drawn from a few colours with small noise, so that near matches and
// plain stretches occur as on a screen.
Image RandomArea(Random& random, int w, int h) {
  std::array<ColorRef, 4> palette;
  for (ColorRef& c : palette)
    c = MakeColor(random.Between(0, 255), random.Between(0, 255), random.Between(0, 255));
  Image area(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const ColorRef base = palette[random.Between(0, 3)];
      const auto jitter = [&](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(v + random.Between(-8, 8), 0, 255));
      };
      area.SetPixel(x, y,
                    MakeColor(jitter(RedOf(base)), jitter(GreenOf(base)), jitter(BlueOf(base))));
    }
  }
  return area;
}

// Four templates of up to 12 x 12 cut from the area at random places, so that
// each has at least one exact match before the area changes.
std::vector<Image> FourTemplatesCutFrom(Random& random, const Image& area) {
  std::vector<Image> templates;
  for (int k = 0; k < 4; ++k) {
    const int tw = random.Between(1, std::min(area.width(), 12));
    const int th = random.Between(1, std::min(area.height(), 12));
    const int px = random.Between(0, area.width() - tw);
    const int py = random.Between(0, area.height() - th);
    templates.push_back(Crop(area, {px, py, px + tw - 1, py + th - 1}));
  }
  return templates;
}

// Moves one channel of the pixel by exactly `by` (up where it fits, else
// down), so that the pixel differs from the original by exactly that much.
void Shift(Image& picture, int x, int y, int channel, int by) {
  uint8_t* p = picture.Row(y) + static_cast<size_t>(x) * 3 + channel;
  p[0] = static_cast<uint8_t>(p[0] + by <= 255 ? p[0] + by : p[0] - by);
}

TEST(SearchEquivalenceTest, RandomPicturesAndTemplates) {
  Random random(20261213);
  constexpr std::array<int, 9> kPercents = {0, 0, 5, 10, 15, 20, 50, 100, -5};
  constexpr std::array<int, 4> kOddTolerances = {-1, 254, 255, 300};
  for (int round = 0; round < 4000; ++round) {
    const int aw = random.Between(1, 40);
    const int ah = random.Between(1, 30);
    const Image area = RandomArea(random, aw, ah);
    // Sizes up to two beyond the area's, so that too-large templates and
    // templates of exactly the area's size both occur.
    const int tw = random.Between(1, std::min(aw + 2, 14));
    const int th = random.Between(1, std::min(ah + 2, 14));
    const int tolerance =
        random.Chance(5) ? random.Pick(kOddTolerances) : random.Pick(kReaderTolerances);
    const int percent = random.Pick(kPercents);
    Image templ;
    if (tw <= aw && th <= ah && random.Chance(80)) {
      // A piece of the area with some pixels moved just past the tolerance
      // and the rest moved up to it, about as many past it as allowed.
      const int px = random.Between(0, aw - tw);
      const int py = random.Between(0, ah - th);
      templ = Crop(area, {px, py, px + tw - 1, py + th - 1});
      const int64_t allowance = AllowanceFor(templ, percent);
      const int t = std::clamp(tolerance, 0, 254);
      const int wrong = static_cast<int>(
          std::clamp<int64_t>(allowance + random.Between(-1, 1), 0, int64_t{tw} * th));
      for (int i = 0; i < tw * th; ++i) {
        const int x = i % tw;
        const int y = i / tw;
        Shift(templ, x, y, random.Between(0, 2), i < wrong ? t + 1 : random.Between(0, t));
      }
    } else {
      templ = RandomArea(random, tw, th);
    }
    ExpectSameAnswers(area, templ, tolerance, percent, "round " + std::to_string(round),
                      /*all_kernels=*/true);
  }
}

// The same template searched again in the same picture after small changes
// anywhere in it (before the last hit, on it, after it, or none at all), as
// the readers' repeated searches do: every answer is the full search's.
TEST(SearchEquivalenceTest, RepeatedSearchesOfAChangingPicture) {
  Random random(4242);
  for (int round = 0; round < 300; ++round) {
    const int aw = random.Between(8, 48);
    const int ah = random.Between(8, 36);
    Image area = RandomArea(random, aw, ah);
    const int tw = random.Between(1, std::min(aw, 9));
    const int th = random.Between(1, std::min(ah, 9));
    const int px = random.Between(0, aw - tw);
    const int py = random.Between(0, ah - th);
    const Image templ = Crop(area, {px, py, px + tw - 1, py + th - 1});
    // A few more copies of the template, so that there are several hits.
    for (int copies = random.Between(0, 3); copies > 0; --copies) {
      const int cx = random.Between(0, aw - tw);
      const int cy = random.Between(0, ah - th);
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) area.SetPixel(cx + x, cy + y, templ.GetPixel(x, y));
      }
    }
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 4>{0, 5, 10, 20});
    for (int step = 0; step < 8; ++step) {
      ExpectSameAnswers(area, templ, tolerance, percent,
                        "round " + std::to_string(round) + ", step " + std::to_string(step));
      if (random.Chance(15)) continue;  // the same picture once more
      const Answer hit = Reference(area, templ, tolerance, AllowanceFor(templ, percent));
      // Paint over the hit (as the readers do) or somewhere else.
      const int half = random.Between(0, 4);
      const Point at = hit.found && random.Chance(60)
                           ? hit.point
                           : Point{random.Between(0, aw - 1), random.Between(0, ah - 1)};
      if (random.Chance(50)) {
        BlankBitmapArea(area, at.x - half, at.y - half, at.x + half, at.y + half);
      } else {
        // Put a piece of the template back, which can make a new hit.
        for (int y = 0; y <= half; ++y) {
          for (int x = 0; x <= half; ++x) {
            area.SetPixel(at.x + x, at.y + y, templ.GetPixel(x % tw, y % th));
          }
        }
      }
    }
  }
}

// Plain patches of a few colours with small noise, as a board's backgrounds,
// dishes and tiles are: a band of rows over one patch has narrow colour
// spans, over a patch's edge wide ones.
Image PatchyArea(Random& random, int w, int h) {
  std::array<ColorRef, 5> palette;
  for (ColorRef& c : palette)
    c = MakeColor(random.Between(0, 255), random.Between(0, 255), random.Between(0, 255));
  Image area(w, h, palette[0]);
  for (int patches = random.Between(2, 12); patches > 0; --patches) {
    const ColorRef colour = palette[random.Between(0, 4)];
    const int left = random.Between(0, w - 1);
    const int top = random.Between(0, h - 1);
    const int right = std::min(w - 1, left + random.Between(2, 30));
    const int bottom = std::min(h - 1, top + random.Between(2, 30));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) area.SetPixel(x, y, colour);
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (random.Chance(70)) continue;
      const ColorRef c = area.GetPixel(x, y);
      const auto jitter = [&](uint8_t v) {
        return static_cast<uint8_t>(std::clamp(v + random.Between(-6, 6), 0, 255));
      };
      area.SetPixel(x, y, MakeColor(jitter(RedOf(c)), jitter(GreenOf(c)), jitter(BlueOf(c))));
    }
  }
  return area;
}

// Loose searches of areas tall enough for the candidates to be ruled out in
// bands of rows: the template is planted several times, overlapping, some
// copies with about as many pixels past the tolerance as allowed, so that the
// first hit may lie in any row of a band, in any lane of a block, or just
// miss; searched whole and within candidate rectangles, as a repeated search
// asks. Every form gives the straightforward scan's answer.
TEST(SearchEquivalenceTest, LooseSearchesOfTallPictures) {
  Random random(31337);
  for (int round = 0; round < 600; ++round) {
    const int aw = random.Between(16, 90);
    const int ah = random.Between(24, 110);
    Image area = PatchyArea(random, aw, ah);
    const int tw = random.Between(4, std::min(aw, 26));
    const int th = random.Between(4, std::min(ah - 15, 26));
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 4>{5, 10, 15, 20});
    const int px = random.Between(0, aw - tw);
    const int py = random.Between(0, ah - th);
    Image templ = Crop(area, {px, py, px + tw - 1, py + th - 1});
    const int64_t allowance = AllowanceFor(templ, percent);
    for (int copies = random.Between(1, 5); copies > 0; --copies) {
      const int cx = random.Between(0, aw - tw);
      const int cy = random.Between(0, ah - th);
      const int64_t wrong = std::max<int64_t>(0, allowance + random.Between(-2, 1));
      const int t = std::min(tolerance, 254);
      for (int i = 0; i < tw * th; ++i) {
        const int x = i % tw;
        const int y = i / tw;
        area.SetPixel(cx + x, cy + y, templ.GetPixel(x, y));
        if ((i * 7919) % (tw * th) < wrong) Shift(area, cx + x, cy + y, i % 3, t + 1);
      }
    }
    const std::string what = "round " + std::to_string(round);
    ExpectSameAnswers(area, templ, tolerance, percent, what, /*all_kernels=*/true);

    // Within a rectangle of candidates: the first hit among those.
    PackedPicture packed;
    packed.PackWhole(area);
    const int last_left = aw - tw;
    const int last_top = ah - th;
    const int left = random.Between(0, last_left);
    const int top = random.Between(0, last_top);
    const Rect candidates{left, top, random.Between(left, last_left),
                          random.Between(top, last_top)};
    const Image inside =
        Crop(area, {left, top, candidates.right + tw - 1, candidates.bottom + th - 1});
    Answer expected = Reference(inside, templ, tolerance, allowance);
    if (expected.found) expected.point = {expected.point.x + left, expected.point.y + top};
    for (SearchKernel kernel : kAllKernels) {
      Answer a;
      Point left_top{};
      a.found =
          FindTemplateInPacked(packed, templ, tolerance, allowance, &left_top, kernel, &candidates);
      if (a.found) a.point = {left_top.x + tw / 2, left_top.y + th / 2};
      EXPECT_EQ(a, expected) << what << ", candidates (" << candidates.left << ", "
                             << candidates.top << ", " << candidates.right << ", "
                             << candidates.bottom << "), kernel " << static_cast<int>(kernel);
    }

    // Searched again after each change, as the readers search a picture
    // after painting over each hit: a change reaches the bounds of the bands
    // above it as well as its own.
    for (int step = 0; step < 6; ++step) {
      const Answer hit = Reference(area, templ, tolerance, allowance);
      const int half = random.Between(0, 9);
      const Point at = hit.found && random.Chance(70)
                           ? hit.point
                           : Point{random.Between(0, aw - 1), random.Between(0, ah - 1)};
      if (random.Chance(70)) {
        BlankBitmapArea(area, at.x - half, at.y - half, at.x + half, at.y + half);
      } else {
        for (int y = 0; y <= half; ++y) {
          for (int x = 0; x <= half; ++x) {
            area.SetPixel(at.x + x, at.y + y, templ.GetPixel(x % tw, y % th));
          }
        }
      }
      ExpectSameAnswers(area, templ, tolerance, percent, what + ", step " + std::to_string(step));
    }
  }
}

// The answer of the packed search for the candidates in `candidates`
// (inclusive), by the straightforward scan of the area they cover.
Answer ReferenceWithin(const Image& area, const Image& templ, int tolerance, int64_t allowance,
                       const Rect& candidates) {
  const Image inside =
      Crop(area, {candidates.left, candidates.top, candidates.right + templ.width() - 1,
                  candidates.bottom + templ.height() - 1});
  Answer expected = Reference(inside, templ, tolerance, allowance);
  if (expected.found)
    expected.point = {expected.point.x + candidates.left, expected.point.y + candidates.top};
  return expected;
}

Rect RandomCandidates(Random& random, int last_left, int last_top) {
  const int left = random.Between(0, last_left);
  const int top = random.Between(0, last_top);
  return {left, top, random.Between(left, last_left), random.Between(top, last_top)};
}

// One packed picture searched for several rectangles of candidates in turn,
// some of them a few rows only, and packed again in part after a change: the
// bounds of a band are made only for the rows a search reaches, so each
// search finds some rows made by the searches before it (of the picture as
// it was before the change) and makes the others. Every answer is the
// straightforward scan's.
TEST(SearchEquivalenceTest, BandsMadeRowsAtATime) {
  Random random(5150);
  for (int round = 0; round < 300; ++round) {
    const int aw = random.Between(16, 80);
    const int ah = random.Between(40, 140);
    Image area = PatchyArea(random, aw, ah);
    const int tw = random.Between(4, std::min(aw, 20));
    const int th = random.Between(4, 20);
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 3>{5, 10, 20});
    const int px = random.Between(0, aw - tw);
    const int py = random.Between(0, ah - th);
    const Image templ = Crop(area, {px, py, px + tw - 1, py + th - 1});
    const int64_t allowance = AllowanceFor(templ, percent);
    for (int copies = random.Between(0, 4); copies > 0; --copies) {
      const int cx = random.Between(0, aw - tw);
      const int cy = random.Between(0, ah - th);
      for (int y = 0; y < th; ++y) {
        for (int x = 0; x < tw; ++x) area.SetPixel(cx + x, cy + y, templ.GetPixel(x, y));
      }
    }
    for (SearchKernel kernel : kVectorKernels) {
      Image changing = area;
      PackedPicture packed;
      packed.PackWhole(changing);
      for (int step = 0; step < 8; ++step) {
        const std::string what = "round " + std::to_string(round) + ", kernel " +
                                 std::to_string(static_cast<int>(kernel)) + ", step " +
                                 std::to_string(step);
        Rect candidates{0, 0, aw - tw, ah - th};
        if (random.Chance(70)) {
          candidates = RandomCandidates(random, aw - tw, ah - th);
          // Often a few rows only, or from some row to the last.
          if (random.Chance(40))
            candidates.bottom = std::min(ah - th, candidates.top + random.Between(0, 9));
          if (random.Chance(30)) candidates.bottom = ah - th;
        }
        Answer a;
        Point left_top{};
        a.found = FindTemplateInPacked(packed, templ, tolerance, allowance, &left_top, kernel,
                                       &candidates);
        if (a.found) a.point = {left_top.x + tw / 2, left_top.y + th / 2};
        EXPECT_EQ(a, ReferenceWithin(changing, templ, tolerance, allowance, candidates))
            << what << ", candidates (" << candidates.left << ", " << candidates.top << ", "
            << candidates.right << ", " << candidates.bottom << ")";
        if (random.Chance(50)) {
          // A change of the picture, packed again where it changed.
          const Rect box = RandomCandidates(random, aw - 1, ah - 1);
          BlankBitmapArea(changing, box.left, box.top, box.right, box.bottom);
          packed.RepackWhole(changing, box);
        }
      }
    }
  }
}

// A template or a picture changed in place (the same object, the same
// memory) between two searches is searched as it is now, not as what was
// kept of it; so is a new picture of the same size, searched with one
// template after another, as the readers try their tiles on each slot.
TEST(SearchEquivalenceTest, PicturesAndTemplatesChangedInPlace) {
  Random random(9001);
  for (int round = 0; round < 300; ++round) {
    const int aw = random.Between(6, 40);
    const int ah = random.Between(6, 40);
    Image area = RandomArea(random, aw, ah);
    std::vector<Image> templates = FourTemplatesCutFrom(random, area);
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 4>{0, 5, 10, 20});
    for (int step = 0; step < 12; ++step) {
      Image& templ = templates[static_cast<size_t>(random.Between(0, 3))];
      ExpectSameAnswers(area, templ, tolerance, percent,
                        "round " + std::to_string(round) + ", step " + std::to_string(step));
      const int channel = random.Between(0, 2);
      switch (random.Between(0, 3)) {
        case 0:
          Shift(templ, random.Between(0, templ.width() - 1), random.Between(0, templ.height() - 1),
                channel, std::min(tolerance + 1, 255));
          break;
        case 1:
          Shift(area, random.Between(0, aw - 1), random.Between(0, ah - 1), channel,
                std::min(tolerance + 1, 255));
          break;
        case 2:
          area = RandomArea(random, aw, ah);
          break;
        default:
          break;
      }
    }
  }
}

// Pictures searched with one tile after another through SearchedPicture, as
// the slot, item and strip readers search, between plain searches of other
// pictures of the same size, with a second SearchedPicture searched in
// between, with places painted over by the SearchedPicture itself (partly or
// wholly off the picture, several before one search, or followed by a search
// that cannot match), and with a new SearchedPicture made in the same place
// from the picture after it was changed in place: every answer is the full
// search's of the picture the SearchedPicture holds.
TEST(SearchEquivalenceTest, SearchedPicturesAnswerAsTheirPictures) {
  Random random(31337);
  for (int round = 0; round < 200; ++round) {
    const int aw = random.Between(6, 36);
    const int ah = random.Between(6, 36);
    Image area = RandomArea(random, aw, ah);
    std::vector<Image> templates = FourTemplatesCutFrom(random, area);
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 4>{0, 5, 10, 20});
    g_colorTolerance = tolerance;
    std::optional<SearchedPicture> searched;
    searched.emplace(area);
    const SearchedPicture other(RandomArea(random, aw, ah));
    for (int step = 0; step < 16; ++step) {
      SCOPED_TRACE("round " + std::to_string(round) + ", step " + std::to_string(step));
      const Image& templ = templates[static_cast<size_t>(random.Between(0, 3))];
      const int64_t allowance = AllowanceFor(templ, percent);
      Answer a;
      switch (random.Between(0, 5)) {
        case 3:
          for (int blanks = random.Between(1, 2); blanks > 0; --blanks) {
            const int l = random.Between(-3, aw + 2);
            const int t = random.Between(-3, ah + 2);
            const int r = l + random.Between(-4, 6);
            const int b = t + random.Between(-4, 6);
            searched->Blank(l, t, r, b);
            BlankBitmapArea(area, l, t, r, b);
          }
          if (random.Chance(30)) {
            EXPECT_FALSE(searched->FindLoose(Image(aw + 1, ah, 0), nullptr, percent));
          }
          break;
        case 0:
          // The picture changed in place, and a new SearchedPicture of it
          // made where the last one was.
          Shift(area, random.Between(0, aw - 1), random.Between(0, ah - 1), random.Between(0, 2),
                std::min(tolerance + 1, 255));
          searched.emplace(area);
          break;
        case 1:
          a.found = FindBitmapInBitmapLoose(area, templ, &a.point, percent);
          EXPECT_EQ(a, Reference(area, templ, tolerance, allowance)) << "plain search";
          continue;
        case 2:
          a.found = other.FindLoose(templ, &a.point, percent);
          EXPECT_EQ(a, Reference(other.picture(), templ, tolerance, allowance)) << "other";
          continue;
        default:
          break;
      }
      a.found = searched->FindLoose(templ, &a.point, percent);
      EXPECT_EQ(a, Reference(searched->picture(), templ, tolerance, allowance));
      EXPECT_EQ(searched->picture(), area);
    }
    g_colorTolerance = 0;
  }
}

// Rectangles of the snapshot searched with one template after another, as
// the readers try their tiles, while the snapshot is changed in place (one
// pixel, inside or outside the rectangle), replaced by a new picture, or
// left as it is: every answer is that of the rectangle's crop as it is now.
TEST(SearchEquivalenceTest, SnapshotRectanglesSearchedAgainAfterChanges) {
  Random random(2718);
  for (int round = 0; round < 150; ++round) {
    const int sw = random.Between(20, 70);
    const int sh = random.Between(20, 70);
    g_windowSnapshot = PatchyArea(random, sw, sh);
    // Some rectangles reach past the snapshot's edges.
    const int left = random.Between(-6, sw - 8);
    const int top = random.Between(-6, sh - 8);
    const Rect r{left, top, left + random.Between(7, 45), top + random.Between(7, 45)};
    std::vector<Image> templates;
    for (int k = 0; k < 3; ++k) {
      const Image crop = Crop(g_windowSnapshot, r);
      const int tw = random.Between(2, std::min(crop.width(), 14));
      const int th = random.Between(2, std::min(crop.height(), 14));
      const int px = random.Between(0, crop.width() - tw);
      const int py = random.Between(0, crop.height() - th);
      templates.push_back(Crop(crop, {px, py, px + tw - 1, py + th - 1}));
    }
    const int tolerance = random.Pick(kReaderTolerances);
    const int percent = random.Pick(std::array<int, 4>{0, 5, 10, 20});
    for (int step = 0; step < 10; ++step) {
      const Image& templ = templates[static_cast<size_t>(random.Between(0, 2))];
      Answer expected =
          Reference(Crop(g_windowSnapshot, r), templ, tolerance, AllowanceFor(templ, percent));
      if (expected.found) expected.point = {expected.point.x + r.left, expected.point.y + r.top};
      g_colorTolerance = tolerance;
      Answer a;
      a.found = percent == 0 ? FindBitmapInArea(templ, &a.point, r.left, r.top, r.right, r.bottom)
                             : FindBitmapInAreaLoose(templ, &a.point, r.left, r.top, r.right,
                                                     r.bottom, percent);
      g_colorTolerance = 0;
      EXPECT_EQ(a, expected) << "round " << round << ", step " << step;
      switch (random.Between(0, 3)) {
        case 0:
          Shift(g_windowSnapshot, random.Between(0, sw - 1), random.Between(0, sh - 1),
                random.Between(0, 2), std::min(tolerance + 1, 255));
          break;
        case 1: {
          // Inside the rectangle's part on the snapshot, where it changes answers.
          const int x = std::clamp(random.Between(r.left, r.right), 0, sw - 1);
          const int y = std::clamp(random.Between(r.top, r.bottom), 0, sh - 1);
          Shift(g_windowSnapshot, x, y, random.Between(0, 2), std::min(tolerance + 1, 255));
          break;
        }
        case 2:
          g_windowSnapshot = PatchyArea(random, sw, sh);
          break;
        default:
          break;
      }
    }
  }
  g_windowSnapshot = Image();
}

// Exactly at the allowance: a 10 x 10 template with percent 5 (5 pixels) is
// found with 5 pixels just past the tolerance and not with 6; and a pixel
// exactly at the tolerance still matches.
TEST(SearchEquivalenceTest, MismatchesRightAtTheAllowance) {
  Random random(7);
  for (int tolerance : kReaderTolerances) {
    for (int wrong : {4, 5, 6}) {
      for (int at_tolerance : {0, 1}) {
        const Image area = RandomArea(random, 31, 23);
        Image templ = Crop(area, {13, 6, 22, 15});
        for (int i = 0; i < 100; ++i) {
          const int x = (i * 37) % 10;
          const int y = ((i * 37) / 10) % 10;
          Shift(templ, x, y, i % 3, i < wrong ? tolerance + 1 : tolerance * at_tolerance);
        }
        const std::string what = "wrong " + std::to_string(wrong);
        ExpectSameAnswers(area, templ, tolerance, 5, what, /*all_kernels=*/true);
        const Answer expected = Reference(area, templ, tolerance, 5);
        if (wrong <= 5) {
          EXPECT_TRUE(expected.found) << what;
        }
      }
    }
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The band bounds are made by the widest form of the byte minimum and
// maximum this processor runs; each form, the narrower ones included, must
// give every byte the plain minimum and maximum, at every length (their last
// pixels past a whole register), with the outputs written over the inputs as
// the bounds are made again in place, and with both made from the same two
// rows, which the wider forms load only once.
TEST(SearchEquivalenceTest, BandBoundFormsAgreeByteForByte) {
  using Form = void (*)(const uint32_t*, const uint32_t*, uint32_t*, const uint32_t*,
                        const uint32_t*, uint32_t*, size_t);
  struct Named {
    const char* name;
    Form form;
    bool runs;
  };
  const Named forms[] = {
      {"sse2", search_kernel::MinMaxPixelsSse2, true},
      {"avx2", search_kernel::MinMaxPixelsAvx2, search_kernel::HasAvx2()},
      {"avx512", search_kernel::MinMaxPixelsAvx512, search_kernel::HasAvx512()},
  };
  enum class Inputs { kFourRows, kSameTwoRows, kInPlace };
  std::mt19937 random(11);
  for (const Named& f : forms) {
    if (!f.runs) continue;
    for (size_t pixels : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{15}, size_t{16},
                          size_t{17}, size_t{31}, size_t{33}, size_t{100}}) {
      for (Inputs inputs : {Inputs::kFourRows, Inputs::kSameTwoRows, Inputs::kInPlace}) {
        SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(pixels) + " pixels, inputs " +
                     std::to_string(static_cast<int>(inputs)));
        // One pixel more than asked on each side, which must stay untouched.
        std::vector<uint32_t> a(pixels + 2), b(pixels + 2), c(pixels + 2), d(pixels + 2);
        std::vector<uint32_t> least(pixels + 2, 0xA5A5A5A5u), greatest(pixels + 2, 0x5A5A5A5Au);
        for (auto* row : {&a, &b, &c, &d}) {
          for (uint32_t& v : *row) v = static_cast<uint32_t>(random());
        }
        if (inputs == Inputs::kSameTwoRows) {
          c = a;
          d = b;
        }
        if (inputs == Inputs::kInPlace) {
          least = a;
          greatest = c;
        }
        std::vector<uint32_t> want_least = least;
        std::vector<uint32_t> want_greatest = greatest;
        for (size_t i = 1; i <= pixels; ++i) {
          uint32_t low = 0;
          uint32_t high = 0;
          for (int shift = 0; shift < 32; shift += 8) {
            const auto byte = [shift](uint32_t v) { return (v >> shift) & 0xFFu; };
            low |= std::min(byte(a[i]), byte(b[i])) << shift;
            high |= std::max(byte(c[i]), byte(d[i])) << shift;
          }
          want_least[i] = low;
          want_greatest[i] = high;
        }
        const uint32_t* first = inputs == Inputs::kInPlace ? least.data() : a.data();
        const uint32_t* third = inputs == Inputs::kInPlace ? greatest.data() : c.data();
        if (inputs == Inputs::kSameTwoRows) third = first;
        const uint32_t* fourth = inputs == Inputs::kSameTwoRows ? b.data() : d.data();
        f.form(first + 1, b.data() + 1, least.data() + 1, third + 1, fourth + 1,
               greatest.data() + 1, pixels);
        EXPECT_EQ(least, want_least);
        EXPECT_EQ(greatest, want_greatest);
      }
    }
  }
}

// The colour tests behind the pixel counts and scans come in a form per
// instruction set and only the widest runs here; each must give every pixel
// the plain rule's answer at every length up to a run of 32 (partial
// registers at the end), with channels at and just past the range's ends,
// counting nothing past the row and reading only the row's own pixels (each
// row its own allocation, for the address sanitizer).
TEST(SearchEquivalenceTest, ColourTestFormsAgreeWithThePlainRule) {
  struct Named {
    const char* name;
    uint32_t (*bits)(const uint8_t* bgr, int pixels, uint32_t low, uint32_t high);
    int64_t (*count)(const uint8_t* bgr, int64_t pixels, uint32_t low, uint32_t high);
    bool runs;
  };
  const Named forms[] = {
      {"avx2",
       [](const uint8_t* bgr, int pixels, uint32_t low, uint32_t high) {
         return search_kernel::WithinBitsAvx2(bgr, pixels, pixels, low, high);
       },
       search_kernel::CountWithinAvx2, search_kernel::HasAvx2()},
      {"avx512", search_kernel::WithinBitsAvx512, search_kernel::CountWithinAvx512,
       search_kernel::HasAvx512()},
  };
  std::mt19937 random(12);
  const auto byte = [](uint32_t word, int c) { return static_cast<int>((word >> (8 * c)) & 0xFF); };
  for (const Named& f : forms) {
    if (!f.runs) continue;
    for (int pixels : {0, 1, 5, 8, 11, 15, 16, 17, 24, 31, 32}) {
      for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(std::string(f.name) + ", " + std::to_string(pixels) + " pixels, round " +
                     std::to_string(round));
        uint32_t low = 0;
        uint32_t high = 0;
        for (int c = 0; c < 3; ++c) {
          // Every fourth range holds black, as nothing past the row may.
          const int a = round % 4 == 0 ? 0 : static_cast<int>(random() % 256);
          const int b = static_cast<int>(random() % 256);
          low |= static_cast<uint32_t>(std::min(a, b)) << (8 * c);
          high |= static_cast<uint32_t>(std::max(a, b)) << (8 * c);
        }
        // Each channel at an end of the range, just past it, or anywhere.
        std::unique_ptr<uint8_t[]> row(new uint8_t[static_cast<size_t>(3 * pixels)]);
        for (int i = 0; i < 3 * pixels; ++i) {
          const int c = i % 3;
          const int choices[] = {byte(low, c), byte(high, c), byte(low, c) - 1, byte(high, c) + 1,
                                 static_cast<int>(random() % 256)};
          row[static_cast<size_t>(i)] =
              static_cast<uint8_t>(std::clamp(choices[random() % 5], 0, 255));
        }
        uint32_t want = 0;
        for (int x = 0; x < pixels; ++x) {
          bool inside = true;
          for (int c = 0; c < 3; ++c) {
            const int v = row[static_cast<size_t>(3 * x + c)];
            inside = inside && v >= byte(low, c) && v <= byte(high, c);
          }
          if (inside) want |= uint32_t{1} << x;
        }
        EXPECT_EQ(f.bits(row.get(), pixels, low, high), want);
        EXPECT_EQ(f.count(row.get(), pixels, low, high), std::popcount(want));
      }
    }
  }
}
#endif

}  // namespace
}  // namespace velmora
