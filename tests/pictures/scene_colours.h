// Colours the game draws around the pictures, used as the backgrounds of the
// test scenes: the cream bubble behind slot tiles, the board, and the two
// extremes.
#pragma once

#include "imaging/color.h"

namespace velmora::picture_test {

inline constexpr ColorRef kSlotCream = 0xF6FEFF;
inline constexpr ColorRef kBoardGreen = MakeColor(88, 140, 128);
inline constexpr ColorRef kSceneBackgrounds[] = {kSlotCream, kBoardGreen, 0x000000, 0xFFFFFF};

}  // namespace velmora::picture_test
