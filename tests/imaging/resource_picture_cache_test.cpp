// The kept reference pictures must never hide a change of the user's
// override folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/bmp_file.h"
#include "imaging/embedded_pictures.h"
#include "imaging/file_stamp.h"
#include "imaging/matching.h"
#include "imaging/test_pictures.h"

namespace velmora {
namespace {

using test::NoisePicture;
using test::ScratchFolder;
using test::WriteFile;

void Paste(Image& area, const Image& picture, Point at) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      area.SetPixel(at.x + x, at.y + y, picture.GetPixel(x, y));
    }
  }
}

// The smallest built-in picture, so that the snapshot stays small.
const EmbeddedPicture* SmallestBuiltIn() {
  const auto table = EmbeddedPictures();
  const auto smallest = std::min_element(
      table.begin(), table.end(), [](const EmbeddedPicture& a, const EmbeddedPicture& b) {
        const Image pa = DecodeBmp(a.data, a.size);
        const Image pb = DecodeBmp(b.data, b.size);
        return pa.width() * pa.height() < pb.width() * pb.height();
      });
  return smallest == table.end() ? nullptr : &*smallest;
}

// A snapshot holding the built-in picture and two replacements of the same
// size side by side on noise, so that the place of the hit tells which
// picture the search used.
class OverrideChangeTest : public ::testing::Test {
 protected:
  OverrideChangeTest() : dir_("resource_picture_cache") {
    SetPictureOverrideFolder(dir_.path());
    g_colorTolerance = 0;
  }
  ~OverrideChangeTest() override {
    SetPictureOverrideFolder("");
    g_windowSnapshot = Image();
  }

  ScratchFolder dir_;
};

TEST_F(OverrideChangeTest, EveryChangeOfTheFileCountsFromTheNextSearch) {
  const EmbeddedPicture* entry = SmallestBuiltIn();
  if (entry == nullptr) GTEST_SKIP() << "built without pictures";
  const int id = entry->id;
  const Image built_in = DecodeBmp(entry->data, entry->size);
  const int w = built_in.width();
  const int h = built_in.height();
  // Same size as the built-in one, so files of both have the same length.
  const Image first = NoisePicture(w, h, 101);
  const Image second = NoisePicture(w, h, 202);
  Image snapshot = NoisePicture(3 * w + 40, h + 20, 303);
  Paste(snapshot, built_in, {10, 10});
  Paste(snapshot, first, {w + 20, 10});
  Paste(snapshot, second, {2 * w + 30, 10});
  g_windowSnapshot = snapshot;
  const Point at_built_in{10 + w / 2, 10 + h / 2};
  const Point at_first{w + 20 + w / 2, 10 + h / 2};
  const Point at_second{2 * w + 30 + w / 2, 10 + h / 2};

  const std::string path = dir_.path() + "/" + std::to_string(id) + ".bmp";
  const std::string other = dir_.path() + "/other.bmp";
  std::vector<uint8_t> damaged = EncodeBmp(first);
  damaged.resize(damaged.size() / 2);

  struct Step {
    const char* name;
    std::function<void()> change;
    bool found;
    Point hit;
    const Image* picture;  // what LoadResourceBitmap gives; null: the empty picture
  };
  const Step steps[] = {
      {"no override file", [] {}, true, at_built_in, &built_in},
      {"a file appears", [&] { ASSERT_TRUE(WriteBmpFile(first, path)); }, true, at_first, &first},
      {"rewritten in place, same length, modification time set back",
       [&] {
         const auto written = std::filesystem::last_write_time(path);
         ASSERT_TRUE(WriteBmpFile(second, path));
         std::filesystem::last_write_time(path, written);
       },
       true, at_second, &second},
      {"another file renamed over it",
       [&] {
         ASSERT_TRUE(WriteBmpFile(first, other));
         std::filesystem::rename(other, path);
       },
       true, at_first, &first},
      {"damaged", [&] { ASSERT_TRUE(WriteFile(path, damaged)); }, false, {}, nullptr},
      {"removed", [&] { std::filesystem::remove(path); }, true, at_built_in, &built_in},
      {"written again", [&] { ASSERT_TRUE(WriteBmpFile(second, path)); }, true, at_second, &second},
      {"unchanged", [] {}, true, at_second, &second},
  };
  const int r = snapshot.width() - 1;
  const int b = snapshot.height() - 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // Twice: once to read what changed, once more from what was kept.
    for (int k = 0; k < 2; ++k) {
      Point hit{-1, -1};
      EXPECT_EQ(FindResourceBitmapInArea(id, &hit, 0, 0, r, b), step.found);
      if (step.found) {
        EXPECT_EQ(hit, step.hit);
      }
      EXPECT_EQ(LoadResourceBitmap(id), step.picture ? *step.picture : Image());
    }
  }
}

TEST(FileStampTest, OnlyTimesWellInThePastAreTrusted) {
  constexpr int64_t kSecond = 1'000'000'000;
  const int64_t now = 1'800'000'000 * kSecond;
  struct Case {
    const char* name;
    int64_t modified_ago;
    int64_t changed_ago;
    bool settled;
  };
  const Case cases[] = {
      {"both old", 60 * kSecond, 60 * kSecond, true},
      {"both exactly at the margin", kStampSettleNs, kStampSettleNs, true},
      {"written just now", kSecond, kSecond, false},
      {"written just now, modification time set back", 60 * kSecond, kSecond, false},
      {"changed within the margin", 60 * kSecond, kStampSettleNs - 1, false},
      {"modification time in the future", -3600 * kSecond, 60 * kSecond, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileStamp stamp;
    stamp.modified_ns = now - c.modified_ago;
    stamp.changed_ns = now - c.changed_ago;
    EXPECT_EQ(StampIsSettled(stamp, now), c.settled);
  }
}

TEST(FileStampTest, OnlyRegularFilesHaveAStamp) {
  ScratchFolder dir("file_stamp");
  const std::string file = dir.path() + "/a.bmp";
  ASSERT_TRUE(WriteFile(file, {1, 2, 3}));
  const auto stamp = StampOfRegularFile(file);
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->size, 3);
  EXPECT_FALSE(StampOfRegularFile(dir.path()).has_value());
  EXPECT_FALSE(StampOfRegularFile(dir.path() + "/missing.bmp").has_value());
}

}  // namespace
}  // namespace velmora
