// Fixtures for the tests of the committed reference pictures: loading them
// from res/pictures and building the small scenes the readers search in.
#pragma once

#include "imaging/color.h"
#include "imaging/image.h"

namespace velmora::picture_test {

// res/pictures/<id>.bmp of the source tree; empty when missing or damaged.
Image LoadCommittedPicture(int id);

// The picture drawn in the middle of a plain area of `background`, with
// `margin` pixels of it on every side, as a reader's crop shows it.
Image Framed(const Image& picture, int margin, ColorRef background);

// The w x h part of the picture whose top-left corner is (x, y).
Image Cut(const Image& picture, int x, int y, int w, int h);

// The readers' searches at a tolerance (which they set just before
// searching); g_colorTolerance is as it was afterwards.
bool FoundLoose(const Image& area, const Image& templ, int tolerance, int percent);
bool FoundStrict(const Image& area, const Image& templ, int tolerance);

}  // namespace velmora::picture_test
