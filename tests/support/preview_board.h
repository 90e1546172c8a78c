// A board picture that shows how a shrunk preview treats its edges: white
// holes (transparent) between light, nearly white pixels (opaque), in a
// size that does not divide into the hint display's.
#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace velmora::testing {

inline Image BoardWithHolesAndLightPixels() {
  Image board(790, 541, MakeColor(255, 255, 255));
  for (int y = 12; y < 530; ++y) {
    for (int x = 9; x < 781; ++x) {
      if ((x / 7 + y / 5) % 4 == 0) continue;
      board.SetPixel(x, y,
                     MakeColor(static_cast<uint8_t>(x % 256), static_cast<uint8_t>(y % 256),
                               static_cast<uint8_t>(250 + (x + y) % 6)));
    }
  }
  return board;
}

}  // namespace velmora::testing
