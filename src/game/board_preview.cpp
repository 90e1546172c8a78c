#include "game/board_preview.h"

#include <utility>

#include "imaging/bitmap_ops.h"

namespace velmora {
namespace {

// The picture whose pixels hold the preview's area; nullptr once the pixels
// are cropped into g_picture (or the preview is a picture of its own).
const Image* g_source = nullptr;
int g_left = 0;
int g_top = 0;
int g_right = -1;
int g_bottom = -1;
Image g_picture;
uint64_t g_version = 0;

void CropOut() {
  if (g_source == nullptr) return;
  // Into the last preview's pixels: the board keeps its size, so this
  // neither allocates nor clears a new picture.
  CropBitmap(*g_source, g_left, g_top, g_right, g_bottom, &g_picture);
  g_source = nullptr;
}

}  // namespace

void SetBoardPreviewArea(int l, int t, int r, int b) {
  g_source = &g_windowSnapshot;
  g_left = l;
  g_top = t;
  g_right = r;
  g_bottom = b;
  ++g_version;
}

void SetBoardPreview(Image picture) {
  g_source = nullptr;
  g_picture = std::move(picture);
  ++g_version;
}

const Image& BoardPreview() {
  CropOut();
  return g_picture;
}

uint64_t BoardPreviewVersion() {
  return g_version;
}

void DetachBoardPreview(const Image& picture) {
  if (g_source == &picture) CropOut();
}

void BoardPreviewPicturesSwapped(const Image& a, const Image& b) {
  if (g_source == &a) {
    g_source = &b;
  } else if (g_source == &b) {
    g_source = &a;
  }
}

}  // namespace velmora
