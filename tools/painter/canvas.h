// Flat-colour drawing on an Image for the painter. Nothing is smoothed: every
// pixel a call touches gets exactly the colour given, so the readers' colour
// tolerances apply to the drawn colours themselves.
//
// Coordinates are pixels from the top-left corner; everything is clipped to
// the picture. Shapes given in floating point cover the pixels whose centres
// (x + 0.5, y + 0.5) lie inside them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "imaging/image.h"

namespace velmora::painter {

// Pixel-centre test of a shape over the unit square: u grows to the right and
// v downwards, both from 0 to 1 across the box the shape is drawn into.
using ShapeMask = std::function<bool(double u, double v)>;

void FillRect(Image& image, int x, int y, int w, int h, ColorRef color);
void FrameRect(Image& image, int x, int y, int w, int h, ColorRef color, int thickness = 1);
// A rectangle with its four corners cut diagonally by `cut` pixels.
void FillCutRect(Image& image, int x, int y, int w, int h, int cut, ColorRef color);
void FillEllipse(Image& image, double cx, double cy, double rx, double ry, ColorRef color);
void FillRing(Image& image, double cx, double cy, double outer, double inner, ColorRef color);
void FillPolygon(Image& image, const std::vector<std::pair<double, double>>& corners,
                 ColorRef color);
void DrawLine(Image& image, int x0, int y0, int x1, int y1, ColorRef color);
// Sets the pixels of the w x h box at (x, y) whose centres the mask accepts.
void FillMask(Image& image, int x, int y, int w, int h, const ShapeMask& mask, ColorRef color);
void Paste(Image& target, const Image& source, int x, int y);

// Each channel moved by delta and clamped to 0..255.
ColorRef Shade(ColorRef color, int delta);
// A repeatable value in [0, 1) for a position: texture without a random source,
// so that every run paints the same pixels.
double Noise(int x, int y, int salt);

}  // namespace velmora::painter
