#include "imaging/image.h"

#include <algorithm>
#include <cstring>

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

bool Image::Allocate(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  if (static_cast<int64_t>(width) * height > kMaxPixels) return false;
  width_ = width;
  height_ = height;
  stride_ = StrideFor(width);
  pixels_ = PixelBuffer(static_cast<size_t>(stride_) * height_);
  counter_.SetBytes(static_cast<int64_t>(pixels_.size()));
  return true;
}

Image Image::ForOverwrite(int width, int height) {
  Image image;
  image.Allocate(width, height);
  return image;
}

Image::Image(int width, int height, ColorRef fill) {
  if (!Allocate(width, height)) return;
  if (fill == 0) {
    std::memset(pixels_.data(), 0, pixels_.size());
    return;
  }
  // The first row is made by doubling one pixel, then copied to the others.
  uint8_t* first = pixels_.data();
  const size_t row_bytes = static_cast<size_t>(width_) * 3;
  first[0] = BlueOf(fill);
  first[1] = GreenOf(fill);
  first[2] = RedOf(fill);
  for (size_t done = 3; done < row_bytes; done *= 2) {
    std::memcpy(first + done, first, std::min(done, row_bytes - done));
  }
  std::memset(first + row_bytes, 0, static_cast<size_t>(stride_) - row_bytes);
  for (int y = 1; y < height_; ++y) {
    std::memcpy(first + static_cast<size_t>(y) * stride_, first, static_cast<size_t>(stride_));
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
