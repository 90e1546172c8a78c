// Every reference picture is committed at its size, and none of them holds a
// colour that the readers count on the board.
#include <gtest/gtest.h>

#include <vector>

#include "game/reader_colours.h"
#include "imaging/matching.h"
#include "pictures/committed_pictures.h"

namespace velmora::picture_test {
namespace {

struct PictureSize {
  int id;
  int width;
  int height;
};

constexpr PictureSize kPictureSizes[] = {
    {138, 94, 29},  {139, 94, 29},   {140, 94, 29},  {141, 94, 29},  {142, 94, 29},
    {143, 94, 29},  {144, 94, 29},   {145, 94, 29},  {146, 94, 29},  {147, 94, 29},
    {148, 94, 29},  {149, 94, 29},   {150, 94, 29},  {151, 94, 29},  {152, 94, 29},
    {153, 94, 29},  {154, 94, 29},   {155, 94, 29},  {159, 94, 29},  {160, 94, 29},
    {161, 94, 29},  {162, 94, 29},   {163, 94, 29},  {164, 94, 29},  {156, 227, 328},
    {158, 23, 23},  {165, 20, 20},   {166, 6, 25},   {169, 6, 25},   {157, 19, 19},
    {177, 19, 19},  {180, 19, 19},   {183, 19, 19},  {186, 19, 19},  {178, 50, 43},
    {179, 50, 43},  {181, 124, 10},  {182, 124, 10}, {184, 126, 11}, {185, 126, 11},
    {187, 129, 12}, {188, 129, 12},  {986, 85, 8},   {987, 85, 8},   {989, 82, 9},
    {990, 83, 9},   {991, 78, 9},    {992, 83, 8},   {988, 23, 23},  {198, 15, 15},
    {189, 96, 80},  {190, 174, 145}, {191, 29, 29},  {192, 29, 29},  {193, 125, 25},
    {194, 126, 21}, {195, 29, 29},   {196, 17, 17},  {197, 499, 46},
};

TEST(PictureTableTest, EveryPictureIsCommittedAtItsSize) {
  for (const PictureSize& p : kPictureSizes) {
    const Image picture = LoadCommittedPicture(p.id);
    EXPECT_EQ(picture.width(), p.width) << "picture " << p.id;
    EXPECT_EQ(picture.height(), p.height) << "picture " << p.id;
  }
}

// The dish marks and the progress colour are read by counting pixels, so any
// of them inside a picture would be counted as a mark.
TEST(PictureTableTest, NoPictureHoldsADishMarkOrProgressColour) {
  std::vector<ReaderColour> reserved(kMarkColours.begin(), kMarkColours.end());
  reserved.push_back(kProgressColour);
  for (const PictureSize& p : kPictureSizes) {
    const Image picture = LoadCommittedPicture(p.id);
    for (const ReaderColour& c : reserved) {
      EXPECT_EQ(CountColorPixels(picture, c.colour, c.tolerance), 0)
          << "picture " << p.id << " holds the " << c.what << " colour";
    }
  }
}

// The cream around a slot is counted next to slot tiles; the tiles and the
// plank under the slots must not add to that count.
TEST(PictureTableTest, TilesAndPlankHoldNoSlotCream) {
  for (int id : {189, 190, 197}) {
    EXPECT_EQ(
        CountColorPixels(LoadCommittedPicture(id), kBubbleColour.colour, kBubbleColour.tolerance),
        0)
        << "picture " << id;
  }
}

}  // namespace
}  // namespace velmora::picture_test
