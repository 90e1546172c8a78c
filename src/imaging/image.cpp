#include "imaging/image.h"

namespace velmora {

namespace {
std::atomic<int64_t> g_liveImages{0};
std::atomic<int64_t> g_liveImageBytes{0};
}  // namespace

int64_t LiveImageCount() {
  return g_liveImages.load(std::memory_order_relaxed);
}

int64_t LiveImageBytes() {
  return g_liveImageBytes.load(std::memory_order_relaxed);
}

void Image::LiveCounter::Add(int64_t count, int64_t bytes) {
  if (count != 0) g_liveImages.fetch_add(count, std::memory_order_relaxed);
  if (bytes != 0) g_liveImageBytes.fetch_add(bytes, std::memory_order_relaxed);
}

Image::Image(int width, int height, ColorRef fill) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  if (static_cast<int64_t>(width) * height > kMaxPixels) return;
  width_ = width;
  height_ = height;
  stride_ = StrideFor(width);
  pixels_.assign(static_cast<size_t>(stride_) * height_, 0);
  counter_.SetBytes(static_cast<int64_t>(pixels_.size()));
  if (fill != 0) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
    }
  }
}

ColorRef Image::GetPixel(int x, int y) const {
  if (!Contains(x, y)) return 0;
  const uint8_t* p = Row(y) + x * 3;
  return MakeColor(p[2], p[1], p[0]);
}

void Image::SetPixel(int x, int y, ColorRef color) {
  if (!Contains(x, y)) return;
  uint8_t* p = Row(y) + x * 3;
  p[0] = BlueOf(color);
  p[1] = GreenOf(color);
  p[2] = RedOf(color);
}

}  // namespace velmora
