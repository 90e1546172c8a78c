#include "pictures/committed_pictures.h"

#include <string>

#include "imaging/bmp_file.h"
#include "imaging/matching.h"

namespace velmora::picture_test {

Image LoadCommittedPicture(int id) {
  return ReadBmpFile(std::string(VELMORA_SOURCE_DIR) + "/res/pictures/" + std::to_string(id) +
                     ".bmp");
}

Image Framed(const Image& picture, int margin, ColorRef background) {
  Image area(picture.width() + 2 * margin, picture.height() + 2 * margin, background);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      area.SetPixel(x + margin, y + margin, picture.GetPixel(x, y));
    }
  }
  return area;
}

Image Cut(const Image& picture, int x, int y, int w, int h) {
  Image part(w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) part.SetPixel(i, j, picture.GetPixel(x + i, y + j));
  }
  return part;
}

bool FoundLoose(const Image& area, const Image& templ, int tolerance, int percent) {
  const ScopedColorTolerance scoped(tolerance);
  Point hit;
  return FindBitmapInBitmapLoose(area, templ, &hit, percent);
}

bool FoundStrict(const Image& area, const Image& templ, int tolerance) {
  const ScopedColorTolerance scoped(tolerance);
  Point hit;
  return FindBitmapInBitmap(area, templ, &hit);
}

}  // namespace velmora::picture_test
