// Pictures as the readers use them: the one snapshot of the game window per
// read, crops of it, the program's reference pictures, BMP files and the few
// marks the readers paint. All rectangles here are inclusive on all four
// sides: (l, t, r, b) covers (r - l + 1) x (b - t + 1) pixels.
//
// Failure behaviour: nothing throws or logs. A picture that cannot be made is
// the empty Image, which every search treats as "not found".
// Thread-safety: user-interface thread only (g_windowSnapshot is unlocked).
#pragma once

#include <string>

#include "imaging/image.h"
#include "util/geometry.h"

namespace velmora {

// The last picture of the whole game window: pixel (x, y) is window
// coordinate (x, y). Replaced at every read; empty at start.
extern Image g_windowSnapshot;

// The reference picture of that id: a file `pictures/<id>.bmp` beside the
// executable when there is one, else the picture built into the program.
// An unknown id or a damaged file gives the empty picture.
Image LoadResourceBitmap(int id);

Size GetBitmapSize(const Image& bitmap);

// New picture of the source's pixels from (l, t) to (r, b). Pixels outside the
// source read as black. A rectangle with r < l or b < t gives the empty
// picture. Returns true.
bool CropBitmap(const Image& source, int l, int t, int r, int b, Image* out);

// CropBitmap of g_windowSnapshot: every capture of a read after the snapshot
// comes from the same moment.
bool CaptureArea(int l, int t, int r, int b, Image* out);

// Writes an uncompressed 24-bit bottom-up BMP; false when the picture is empty
// or the file cannot be written.
bool SaveBitmapAsBmp(const Image& bitmap, const std::string& file_name);

// The closed outline (l, t) -> (r, t) -> (r, b) -> (l, b) in the pen colour,
// clipped to the picture.
void DrawFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen);
// The same outline with the inside filled with `brush`.
void DrawFilledFrame(Image& bitmap, int l, int t, int r, int b, ColorRef pen, ColorRef brush);

// Paints the rectangle white inside a green one-pixel border, so that the next
// search in the same picture finds the next occurrence.
void BlankBitmapArea(Image& bitmap, int l, int t, int r, int b);

}  // namespace velmora
