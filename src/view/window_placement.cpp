#include "view/window_placement.h"

#include <algorithm>

namespace velmora {

Point OpeningPlace(const Rect& work_area, Size outer) {
  const int x = work_area.left + (work_area.Width() - outer.width) / 2;
  const int y = work_area.top + (work_area.Height() - outer.height) / 2;
  return Point{std::max(x, work_area.left), std::max(y, work_area.top)};
}

}  // namespace velmora
