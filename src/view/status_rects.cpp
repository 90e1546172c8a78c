#include "view/status_rects.h"

namespace velmora {

std::array<Rect, kStatusTextCount> StatusRectsFor(Size client) {
  const int w = client.width;
  const int h = client.height;
  return {{
      {9, h - 19, w - 75, h - 2},
      {w - 59, h - 19, w, h - 4},
      {w - 218, h - 138, w - 116, h - 125},
      {w - 115, h - 138, w - 5, h - 125},
      {w - 218, h - 120, w - 116, h - 105},
      {w - 115, h - 125, w - 5, h - 110},
  }};
}

}  // namespace velmora
