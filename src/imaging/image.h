// A picture in the one pixel layout every pixel loop relies on: 24 bits per
// pixel, bytes blue, green, red, rows bottom-up (the first row in memory is the
// bottom row of the picture), each row padded to a multiple of four bytes.
//
// Image is a value type: copies are deep, moves are cheap, and the pixels are
// freed with the object. An empty Image (0 x 0, no pixels) stands for a picture
// that could not be made; every operation treats it as "nothing found".
//
// Thread-safety: one Image is not safe to change from two threads; different
// Images are independent. The live-picture counters are atomic.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "imaging/color.h"

namespace velmora {

// Image objects alive in the process, and the pixel bytes they hold, for tests
// that check a long run does not leak pictures. Relaxed atomic counters.
int64_t LiveImageCount();
int64_t LiveImageBytes();

class Image {
 public:
  // The largest picture made: a side of up to kMaxSide pixels and at most
  // kMaxPixels pixels (about 100 MB), far beyond any screen, so that a bad
  // rectangle or a damaged file cannot ask for gigabytes.
  static constexpr int kMaxSide = 1 << 15;
  static constexpr int64_t kMaxPixels = int64_t{1} << 25;

  Image() = default;
  // A width x height picture filled with `fill`; a non-positive size, or one
  // beyond the limits above, gives an empty picture.
  Image(int width, int height, ColorRef fill = 0x000000);

  // A width x height picture whose bytes are left as the allocator gave
  // them, for a caller that writes every byte of every row, the padding
  // included, before any is read (a crop). Sizes as above.
  static Image ForOverwrite(int width, int height);

  static int StrideFor(int width) { return ((width * 24 + 31) / 32) * 4; }

  bool empty() const { return width_ == 0 || height_ == 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }

  // First byte of the pixel rows (the bottom row).
  uint8_t* bits() { return pixels_.data(); }
  const uint8_t* bits() const { return pixels_.data(); }
  size_t size_bytes() const { return pixels_.size(); }

  // Row y counted from the top of the picture.
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(height_ - 1 - y) * stride_; }
  const uint8_t* Row(int y) const {
    return pixels_.data() + static_cast<size_t>(height_ - 1 - y) * stride_;
  }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Pixel (x, y) from the top-left corner. Out-of-range reads give black and
  // out-of-range writes are ignored.
  ColorRef GetPixel(int x, int y) const;
  void SetPixel(int x, int y, ColorRef color);

  friend bool operator==(const Image&, const Image&) = default;

 private:
  // Keeps the live-picture counters as Images are made, copied, moved and
  // freed, so that Image itself keeps the compiler's copy and move.
  class LiveCounter {
   public:
    LiveCounter() { Add(1, 0); }
    LiveCounter(const LiveCounter& other) : bytes_(other.bytes_) { Add(1, bytes_); }
    LiveCounter(LiveCounter&& other) noexcept : bytes_(other.bytes_) {
      other.bytes_ = 0;
      Add(1, 0);
    }
    LiveCounter& operator=(const LiveCounter& other) {
      SetBytes(other.bytes_);
      return *this;
    }
    LiveCounter& operator=(LiveCounter&& other) noexcept {
      if (this != &other) {
        SetBytes(other.bytes_);
        other.SetBytes(0);
      }
      return *this;
    }
    ~LiveCounter() { Add(-1, -bytes_); }
    void SetBytes(int64_t bytes) {
      Add(0, bytes - bytes_);
      bytes_ = bytes;
    }
    // Bookkeeping only; two pictures compare by their pixels.
    friend bool operator==(const LiveCounter&, const LiveCounter&) { return true; }

   private:
    static void Add(int64_t count, int64_t bytes);
    int64_t bytes_ = 0;
  };

  // Makes room for the pixels of a valid size, leaving them unwritten; false
  // (and the picture empty) for a size beyond the limits.
  bool Allocate(int width, int height);

  // The pixel bytes: copied in one pass, compared by their contents, and
  // made without writing them, as every picture writes all of its bytes
  // itself and a zero-fill first would pass over them twice.
  class PixelBuffer {
   public:
    PixelBuffer() = default;
    explicit PixelBuffer(size_t size) : bytes_(new uint8_t[size]), size_(size) {}
    PixelBuffer(const PixelBuffer& other) : PixelBuffer(other.size_) {
      if (size_ != 0) std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    }
    PixelBuffer(PixelBuffer&& other) noexcept
        : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
    PixelBuffer& operator=(const PixelBuffer& other) {
      if (this != &other) *this = PixelBuffer(other);
      return *this;
    }
    PixelBuffer& operator=(PixelBuffer&& other) noexcept {
      bytes_ = std::move(other.bytes_);
      size_ = std::exchange(other.size_, 0);
      return *this;
    }
    ~PixelBuffer() = default;

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }

    friend bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
      return a.size_ == b.size_ &&
             (a.size_ == 0 || std::memcmp(a.bytes_.get(), b.bytes_.get(), a.size_) == 0);
    }

   private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t size_ = 0;
  };

  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  PixelBuffer pixels_;
  LiveCounter counter_;
};

}  // namespace velmora
