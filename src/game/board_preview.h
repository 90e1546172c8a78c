// The picture of the play board that the hint display shows: the area of the
// window snapshot named by the last board read. A board read names the area
// and copies nothing; the pixels are cropped out when the picture is asked
// for (the display paints it at most once per read, and only while it is
// shown) or when the snapshot picture holding them is about to be
// overwritten. So a board read touches the board's pixels only in its
// searches, and the picture still shows that read's board after later reads
// replaced the snapshot.
//
// Ownership: process-wide, as the snapshot the area lies in; BoardPreview()
// returns a reference valid until the preview changes.
// Thread-safety: user-interface thread only, as the snapshot: the reads and
// the painting of the hint display both run there.
// Failure behaviour: pixels of the area beyond the snapshot read black (as
// CropBitmap); an area named before any snapshot gives the empty picture.
#pragma once

#include <cstdint>

#include "imaging/image.h"

namespace velmora {

// The preview becomes the inclusive rectangle (l, t, r, b) of
// g_windowSnapshot as it is now.
void SetBoardPreviewArea(int l, int t, int r, int b);
// A picture of its own; the empty picture clears the preview.
void SetBoardPreview(Image picture);
// The preview's pixels.
const Image& BoardPreview();
// Moves on whenever the preview is set, so that a caller can tell the
// preview was not changed since it last looked (the read memo).
uint64_t BoardPreviewVersion();

// For code that replaces the pixels of g_windowSnapshot or of a picture the
// snapshot was swapped with: `picture` is about to be overwritten or freed,
// so a preview lying in it is copied out first.
void DetachBoardPreview(const Image& picture);
// The pixels of `a` and `b` were swapped (std::swap of the two pictures).
void BoardPreviewPicturesSwapped(const Image& a, const Image& b);

}  // namespace velmora
