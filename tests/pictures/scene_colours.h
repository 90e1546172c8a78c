// Colours the game draws around the pictures, used as the backgrounds of the
// test scenes: the cream bubble behind slot tiles, the board's wall, floor,
// shelves and cards, the page, and the two extremes.
#pragma once

#include "game/reader_colours.h"
#include "imaging/color.h"

namespace velmora::picture_test {

inline constexpr ColorRef kSlotCream = kBubbleColour.colour;
inline constexpr ColorRef kBoardGreen = MakeColor(88, 140, 128);
inline constexpr ColorRef kSceneBackgrounds[] = {
    kSlotCream,
    kBoardGreen,
    MakeColor(0xd9, 0xc3, 0x9a),  // wall
    MakeColor(0x8e, 0x6a, 0x4a),  // floor
    MakeColor(0x7a, 0x58, 0x3a),  // shelf
    MakeColor(0xe6, 0xd8, 0xbe),  // card
    MakeColor(0x33, 0x40, 0x4a),  // page
    0x000000,
    0xFFFFFF,
};

}  // namespace velmora::picture_test
