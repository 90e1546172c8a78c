// The reference pictures the painter makes, each with its resource id.
// Painting is deterministic: two runs give the same pixels.
#pragma once

#include <vector>

#include "imaging/image.h"

namespace velmora::painter {

struct PaintedPicture {
  int id = 0;
  Image image;
};

// All pictures, in increasing id order.
std::vector<PaintedPicture> PaintAllPictures();

// Each family appends its pictures to `out`.
void AddSkinPictures(std::vector<PaintedPicture>* out);
void AddScreenPictures(std::vector<PaintedPicture>* out);
void AddBoardPictures(std::vector<PaintedPicture>* out);

}  // namespace velmora::painter
