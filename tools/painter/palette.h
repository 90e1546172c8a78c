// Every colour the painter uses, in one place. The readers tell pictures apart
// by colour, so these are chosen to stay clear of one another and of the
// colours the readers count (src/game/reader_colours.h):
// - the dish-mark and progress colours appear in no picture (the painter
//   refuses to write a picture that holds one);
// - the slot bubble colour appears in no tile and not in the plank.
#pragma once

#include "imaging/color.h"

namespace velmora::painter {

// Common.
inline constexpr ColorRef kWhite = MakeColor(255, 255, 255);
inline constexpr ColorRef kBlack = MakeColor(0, 0, 0);

// Flavours: the six columns of the tile sheets and the six flavour tiles.
inline constexpr ColorRef kFlavours[6] = {
    MakeColor(228, 32, 32),   // red
    MakeColor(30, 90, 232),   // blue
    MakeColor(34, 170, 48),   // green
    MakeColor(255, 122, 0),   // orange
    MakeColor(156, 96, 54),   // brown
    MakeColor(164, 48, 204),  // purple
};
// The figure of a tile (its base kind) is drawn in chocolate on the flavour.
inline constexpr ColorRef kChocolate = MakeColor(44, 26, 18);
// Base tiles show the figure on icing.
inline constexpr ColorRef kIcing = MakeColor(200, 214, 232);
inline constexpr ColorRef kIcingEdge = MakeColor(110, 124, 150);

// The board around the pictures (corners of round pictures).
inline constexpr ColorRef kBoard = MakeColor(88, 140, 128);

// Wood.
inline constexpr ColorRef kWoodPale = MakeColor(236, 206, 150);
inline constexpr ColorRef kWoodLight = MakeColor(222, 176, 112);
inline constexpr ColorRef kWood = MakeColor(196, 140, 80);
inline constexpr ColorRef kWoodGrain = MakeColor(170, 112, 60);
inline constexpr ColorRef kWoodDark = MakeColor(70, 40, 24);

// Porcelain of the dishes; the alert dish is glazed yellow with a red sign.
inline constexpr ColorRef kPorcelain = MakeColor(214, 226, 240);
inline constexpr ColorRef kPorcelainRim = MakeColor(140, 160, 196);
inline constexpr ColorRef kAlertGlaze = MakeColor(255, 236, 150);
inline constexpr ColorRef kAlertRim = MakeColor(235, 90, 40);
inline constexpr ColorRef kAlertSign = MakeColor(220, 20, 20);

// Brass of the knob.
inline constexpr ColorRef kBrass = MakeColor(255, 205, 60);
inline constexpr ColorRef kBrassDark = MakeColor(180, 120, 20);
inline constexpr ColorRef kBrassShine = MakeColor(255, 248, 190);

// Gold, yellow and the signal colours of dialogs and stars.
inline constexpr ColorRef kGold = MakeColor(255, 212, 40);
inline constexpr ColorRef kStarYellow = MakeColor(255, 220, 0);
inline constexpr ColorRef kStarEdge = MakeColor(220, 120, 0);
inline constexpr ColorRef kStarShine = MakeColor(255, 245, 120);
inline constexpr ColorRef kGemRed = MakeColor(235, 25, 25);
inline constexpr ColorRef kGemDark = MakeColor(150, 0, 0);
inline constexpr ColorRef kGemShine = MakeColor(255, 140, 140);

// Dialog buttons.
inline constexpr ColorRef kGreenButton = MakeColor(40, 190, 70);
inline constexpr ColorRef kGreenButtonHover = MakeColor(96, 226, 120);
inline constexpr ColorRef kGreenButtonEdge = MakeColor(10, 100, 30);
inline constexpr ColorRef kBlueButton = MakeColor(20, 120, 230);
inline constexpr ColorRef kBlueButtonHover = MakeColor(80, 170, 255);
inline constexpr ColorRef kBlueButtonEdge = MakeColor(0, 50, 120);
inline constexpr ColorRef kLetteringInk = MakeColor(255, 255, 240);

// Skin of the assistant's window.
inline constexpr ColorRef kSkinFrame = MakeColor(70, 42, 28);
inline constexpr ColorRef kSkinFrameLight = MakeColor(120, 84, 56);
inline constexpr ColorRef kParchment = MakeColor(242, 228, 190);
inline constexpr ColorRef kParchmentEdge = MakeColor(180, 150, 100);
inline constexpr ColorRef kSkinTitle = MakeColor(250, 220, 150);
inline constexpr ColorRef kButtonWell = MakeColor(36, 22, 14);
inline constexpr ColorRef kSkinButton = MakeColor(30, 130, 120);
inline constexpr ColorRef kSkinButtonHover = MakeColor(50, 170, 160);
inline constexpr ColorRef kSkinButtonPressed = MakeColor(20, 95, 90);
inline constexpr ColorRef kSkinButtonGrey = MakeColor(150, 150, 150);
inline constexpr ColorRef kSkinButtonGreyInk = MakeColor(196, 196, 196);
inline constexpr ColorRef kSkinButtonEdge = MakeColor(12, 50, 46);

// Colours the corner pictures use. They are loud on purpose: a corner must be
// found only where it is drawn.
inline constexpr ColorRef kMagenta = MakeColor(255, 0, 200);
inline constexpr ColorRef kCyan = MakeColor(0, 240, 255);
inline constexpr ColorRef kLime = MakeColor(170, 255, 0);
inline constexpr ColorRef kCornerPurple = MakeColor(130, 0, 200);
inline constexpr ColorRef kCornerRed = MakeColor(230, 0, 0);
inline constexpr ColorRef kCornerBlue = MakeColor(0, 90, 255);
inline constexpr ColorRef kCornerNavy = MakeColor(0, 30, 110);
inline constexpr ColorRef kFaceYellow = MakeColor(255, 230, 40);

}  // namespace velmora::painter
