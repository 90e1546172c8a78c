#include "painter/picture_table.h"

#include <algorithm>

namespace velmora::painter {

std::vector<PaintedPicture> PaintAllPictures() {
  std::vector<PaintedPicture> pictures;
  AddSkinPictures(&pictures);
  AddScreenPictures(&pictures);
  AddBoardPictures(&pictures);
  std::sort(pictures.begin(), pictures.end(),
            [](const PaintedPicture& a, const PaintedPicture& b) { return a.id < b.id; });
  return pictures;
}

}  // namespace velmora::painter
