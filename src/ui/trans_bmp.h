// A picture that draws itself with pure white (0xFFFFFF) as the transparent
// colour, so that whatever lies below shows through its white pixels.
//
// Ownership: value type; holds its own copy of the pixels.
// Thread-safety: none needed beyond the toolkit's (draw on the thread that
// owns the painter).
// Failure behaviour: an empty picture draws nothing.
#pragma once

#include <QImage>
#include <QPainter>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

class CTransBmp {
 public:
  CTransBmp() = default;
  explicit CTransBmp(const Image& picture) { SetPicture(picture); }
  explicit CTransBmp(const QImage& picture) { SetPicture(picture); }

  void SetPicture(const Image& picture);
  void SetPicture(const QImage& picture);

  bool empty() const { return keyed_.isNull(); }
  Size GetSize() const { return Size{keyed_.width(), keyed_.height()}; }

  // One bit per pixel: 1 where the picture is pure white (transparent),
  // 0 elsewhere. Null for an empty picture.
  QImage CreateMask() const;

  // Draws the picture at its own size with its top-left corner at (x, y).
  void DrawTransparent(QPainter& painter, int x, int y) const;
  // Draws it stretched to width x height at (x, y) as ScaleKeyedPicture
  // scales it: averaged, so a board shrunk to a quarter of its size stays
  // readable, and white never blended into the edges of what is shown.
  void DrawTransparentStretched(QPainter& painter, int x, int y, int width, int height) const;

 private:
  // The picture with white pixels made fully transparent (premultiplied).
  QImage keyed_;
};

}  // namespace velmora
