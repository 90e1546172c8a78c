#include "game/repeated_search.h"

#include <algorithm>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"

namespace velmora {

void FindEachOccurrence(Image& area, const Image& templ, int percent, int half,
                        const std::function<void(Point)>& on_hit) {
  std::vector<Point> hits;
  Point found{};
  while (FindBitmapInBitmapLoose(area, templ, &found, percent)) {
    if (std::find(hits.begin(), hits.end(), found) != hits.end()) return;
    hits.push_back(found);
    BlankBitmapArea(area, found.x - half, found.y - half, found.x + half, found.y + half);
    on_hit(found);
  }
}

}  // namespace velmora
