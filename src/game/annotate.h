// Outlines and labels what the last read of the game found, for people: the
// inspect tool's --annotate picture and the bug report.
// Ownership: the results are the caller's; nothing is kept.
// Thread-safety: reads the recognition state, so user-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "game/game_screen.h"
#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

struct Annotation {
  Rect rect;  // inclusive, window coordinates
  ColorRef colour;
  std::string label;
};

// Everything the last located read found: the corner picture (or the home
// icon of kinds 7 and 8), the regions in use (with "X" when their button was
// present in `state`), the board preview area and every object and tile of
// the detected-object lists. Nothing while the game area is not located.
std::vector<Annotation> AnnotationsOfLastRead(const GameScreen& screen, const std::string& state);

// Draws each outline in its colour and its label in the tiny font on a dark
// backing just above the outline (inside it when there is no room above).
void DrawAnnotations(Image& picture, const std::vector<Annotation>& annotations);

// A copy of `picture` with AnnotationsOfLastRead drawn on it.
Image AnnotatedCopy(const Image& picture, const GameScreen& screen, const std::string& state);

}  // namespace velmora
