// The pictures that name a screen and the buttons of the dialog screens: a
// corner is searched strictly and must be found only where it is drawn, and
// the buttons and letterings searched in one region must not stand for each
// other.
#include <gtest/gtest.h>

#include <vector>

#include "pictures/committed_pictures.h"
#include "pictures/scene_colours.h"

namespace velmora::picture_test {
namespace {

constexpr int kCorners[] = {186, 183, 180, 177, 157};
constexpr int kCornerTolerance = 25;

// Every committed picture other than the corners: what else a screen shows.
constexpr int kOtherPictures[] = {
    138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155,
    156, 158, 159, 160, 161, 162, 163, 164, 165, 166, 169, 178, 179, 181, 182, 184, 185, 187,
    188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 986, 987, 988, 989, 990, 991, 992,
};

TEST(CornerPictureTest, EachCornerIsFoundWhereItIsDrawn) {
  for (int id : kCorners) {
    const Image corner = LoadCommittedPicture(id);
    for (ColorRef background : kSceneBackgrounds) {
      EXPECT_TRUE(FoundStrict(Framed(corner, 16, background), corner, kCornerTolerance))
          << "corner " << id;
    }
  }
}

TEST(CornerPictureTest, NoCornerIsFoundInThePlaceOfAnother) {
  for (int shown : kCorners) {
    for (ColorRef background : kSceneBackgrounds) {
      const Image area = Framed(LoadCommittedPicture(shown), 16, background);
      for (int id : kCorners) {
        if (id == shown) continue;
        EXPECT_FALSE(FoundStrict(area, LoadCommittedPicture(id), kCornerTolerance))
            << "corner " << id << " found in the place of corner " << shown;
      }
    }
  }
}

TEST(CornerPictureTest, NoCornerIsFoundInAnyOtherPicture) {
  for (int other : kOtherPictures) {
    const Image area = Framed(LoadCommittedPicture(other), 18, kBoardGreen);
    for (int id : kCorners) {
      EXPECT_FALSE(FoundStrict(area, LoadCommittedPicture(id), kCornerTolerance))
          << "corner " << id << " found in picture " << other;
    }
  }
}

// Pictures searched in the same kind of region; the looks of one button (its
// group) may stand for each other, other groups may not.
struct SearchedGroup {
  std::vector<int> ids;
};

struct Family {
  const char* name;
  std::vector<SearchedGroup> groups;
  int tolerance;
  int percent;
};

const Family kFamilies[] = {
    {"dialog buttons", {{{178, 179}}, {{181, 182}}, {{184, 185}}, {{187, 188}}}, 35, 10},
    {"letterings", {{{986, 987}}, {{989, 990}}, {{991, 992}}}, 55, 20},
};

TEST(DialogPictureTest, EachIsFoundWhereItIsDrawn) {
  for (const Family& f : kFamilies) {
    for (const SearchedGroup& g : f.groups) {
      for (int id : g.ids) {
        const Image picture = LoadCommittedPicture(id);
        EXPECT_TRUE(FoundLoose(Framed(picture, 6, kBoardGreen), picture, f.tolerance, f.percent))
            << f.name << " " << id;
      }
    }
  }
}

TEST(DialogPictureTest, NoneStandsForAnotherButton) {
  for (const Family& f : kFamilies) {
    for (size_t shown_group = 0; shown_group < f.groups.size(); ++shown_group) {
      for (int shown : f.groups[shown_group].ids) {
        for (ColorRef background : kSceneBackgrounds) {
          const Image area = Framed(LoadCommittedPicture(shown), 6, background);
          for (size_t group = 0; group < f.groups.size(); ++group) {
            if (group == shown_group) continue;
            for (int id : f.groups[group].ids) {
              EXPECT_FALSE(FoundLoose(area, LoadCommittedPicture(id), f.tolerance, f.percent))
                  << f.name << ": " << id << " found in the place of " << shown;
            }
          }
        }
      }
    }
  }
}

// A lettering must show enough ink that a plain patch of its button's colour
// is not taken for it.
TEST(DialogPictureTest, NoLetteringIsFoundInAPlainPatchOfItsColour) {
  for (int id : {986, 987, 989, 990, 991, 992}) {
    const Image lettering = LoadCommittedPicture(id);
    const Image patch(lettering.width() + 8, lettering.height() + 8, lettering.GetPixel(0, 0));
    EXPECT_FALSE(FoundLoose(patch, lettering, 55, 20)) << "lettering " << id;
  }
}

}  // namespace
}  // namespace velmora::picture_test
