#include "game/repeated_search.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "imaging/matching.h"

namespace velmora {

void FindEachOccurrence(Image area, const Image& templ, int percent, int half,
                        const std::function<void(Point)>& on_hit) {
  // The picture knows what it painted over, so each search after the first
  // looks again only where that could change its answer.
  SearchedPicture picture(std::move(area));
  std::vector<Point> hits;
  Point found{};
  while (picture.FindLoose(templ, &found, percent)) {
    if (std::find(hits.begin(), hits.end(), found) != hits.end()) return;
    hits.push_back(found);
    picture.Blank(found.x - half, found.y - half, found.x + half, found.y + half);
    on_hit(found);
  }
}

}  // namespace velmora
