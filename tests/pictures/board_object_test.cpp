// The knob, the empty holder, the two dishes and the objects that stand on
// the plank are each found by their own picture in overlapping parts of the
// board, so none of them may stand for another, and none may be found in the
// empty plank.
#include <gtest/gtest.h>

#include <vector>

#include "pictures/committed_pictures.h"
#include "pictures/scene_colours.h"

namespace velmora::picture_test {
namespace {

constexpr int kPercent = 10;

struct BoardObject {
  int id;
  int tolerance;  // of the reader that searches for it
  const char* name;
};

constexpr BoardObject kObjects[] = {
    {196, 45, "knob"},
    {191, 65, "holder"},
    {195, 35, "plain dish"},
    {192, 45, "alert dish"},
};

// What stands on the plank: the item tiles of the large sheet.
std::vector<Image> PlankObjects() {
  const Image sheet = LoadCommittedPicture(190);
  std::vector<Image> objects;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 6; ++c) objects.push_back(Cut(sheet, 29 * c, 29 * r, 29, 29));
  }
  return objects;
}

TEST(BoardObjectTest, EachIsFoundWhereItIsDrawn) {
  for (const BoardObject& o : kObjects) {
    const Image picture = LoadCommittedPicture(o.id);
    for (ColorRef background : kSceneBackgrounds) {
      EXPECT_TRUE(FoundLoose(Framed(picture, 9, background), picture, o.tolerance, kPercent))
          << o.name;
    }
  }
}

TEST(BoardObjectTest, NoneStandsForAnother) {
  for (const BoardObject& shown : kObjects) {
    for (ColorRef background : kSceneBackgrounds) {
      const Image area = Framed(LoadCommittedPicture(shown.id), 9, background);
      for (const BoardObject& o : kObjects) {
        if (o.id == shown.id) continue;
        EXPECT_FALSE(FoundLoose(area, LoadCommittedPicture(o.id), o.tolerance, kPercent))
            << o.name << " found in the place of the " << shown.name;
      }
    }
  }
}

TEST(BoardObjectTest, NoneIsFoundOnAPlankObject) {
  const std::vector<Image> objects = PlankObjects();
  for (size_t k = 0; k < objects.size(); ++k) {
    for (ColorRef background : kSceneBackgrounds) {
      const Image area = Framed(objects[k], 9, background);
      for (const BoardObject& o : kObjects) {
        EXPECT_FALSE(FoundLoose(area, LoadCommittedPicture(o.id), o.tolerance, kPercent))
            << o.name << " found on plank object " << k;
      }
    }
  }
}

TEST(BoardObjectTest, NoneIsFoundInTheEmptyPlank) {
  const Image plank = LoadCommittedPicture(197);
  for (const BoardObject& o : kObjects) {
    EXPECT_FALSE(FoundLoose(plank, LoadCommittedPicture(o.id), o.tolerance, kPercent)) << o.name;
  }
}

// An object on the plank is seen as the pixels that differ from the empty
// plank by more than 5 in a channel, and it counts only from 700 of them.
TEST(BoardObjectTest, AnObjectOnThePlankDiffersFromItInEnoughPixels) {
  const Image plank = LoadCommittedPicture(197);
  const std::vector<Image> objects = PlankObjects();
  for (size_t k = 0; k < objects.size(); ++k) {
    for (int left : {4, 150, 300, 460}) {
      int differing = 0;
      for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 29; ++x) {
          const ColorRef a = objects[k].GetPixel(x, y);
          const ColorRef b = plank.GetPixel(left + x, 8 + y);
          const bool same = std::abs(RedOf(a) - RedOf(b)) <= 5 &&
                            std::abs(GreenOf(a) - GreenOf(b)) <= 5 &&
                            std::abs(BlueOf(a) - BlueOf(b)) <= 5;
          if (!same) ++differing;
        }
      }
      EXPECT_GE(differing, 700) << "plank object " << k << " at " << left;
    }
  }
}

}  // namespace
}  // namespace velmora::picture_test
