// The colours the object readers count on the play board, each with the
// tolerance it is counted within. A picture that held one of them would be
// counted as a mark, so the picture painter (tools/painter) refuses to write
// such a picture and the picture tests check the committed ones.
#pragma once

#include <array>

#include "imaging/color.h"

namespace velmora {

struct ReaderColour {
  ColorRef colour;
  int tolerance;
  const char* what;
};

// The dish marks, tested in this order; the first with enough pixels gives
// the dish's colour class (`MarkColourClass`, same order).
inline constexpr std::array<ReaderColour, 5> kMarkColours = {{
    {0x853E2E, 25, "blue mark"},
    {0x3F0ABE, 25, "red mark"},
    {0x1E9EE8, 25, "orange mark"},
    {0x1A3D6F, 25, "brown mark"},
    {0x00B873, 5, "green mark"},
}};
inline constexpr std::array<int, 5> kMarkColourClasses = {2, 1, 4, 5, 3};

// The progress bar of a dish.
inline constexpr ReaderColour kProgressColour{0x09DC96, 5, "progress"};
// The cream bubble around a slot tile; the tiles and the plank must not hold
// it either.
inline constexpr ReaderColour kBubbleColour{0xF6FEFF, 25, "slot bubble"};

}  // namespace velmora
