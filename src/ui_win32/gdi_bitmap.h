// A program picture as a GDI bitmap, for painting with BitBlt.
//
// Ownership: owns its bitmap (DeleteObject at destruction); move-only.
// Thread-safety: user-interface thread only.
// Failure behaviour: an empty picture, or one GDI cannot hold, gives an
// empty bitmap, which draws nothing.
#pragma once

#include <windows.h>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora::win32 {

// A bottom-up 24-bit DIB section the size of `picture`: its rows have the
// picture's own layout, so they take the picture's bytes as they are.
// Returns nullptr (and leaves *bits unset) when GDI cannot make one.
HBITMAP CreateDibLike(const Image& picture, void** bits);

class GdiBitmap {
 public:
  GdiBitmap() = default;
  explicit GdiBitmap(const Image& picture);
  // The program's picture `id` (its built-in BMP or an override).
  static GdiBitmap FromPicture(int id);
  ~GdiBitmap();
  GdiBitmap(GdiBitmap&& other) noexcept;
  GdiBitmap& operator=(GdiBitmap&& other) noexcept;
  GdiBitmap(const GdiBitmap&) = delete;
  GdiBitmap& operator=(const GdiBitmap&) = delete;

  bool empty() const { return bitmap_ == nullptr; }
  Size size() const { return size_; }
  HBITMAP handle() const { return bitmap_; }

  // Copies width x height pixels from the picture's (src_x, src_y) to
  // `dc` at (x, y); what lies outside the picture is left as it was.
  void Draw(HDC dc, int x, int y, int src_x, int src_y, int width, int height) const;

 private:
  HBITMAP bitmap_ = nullptr;
  Size size_;
};

}  // namespace velmora::win32
