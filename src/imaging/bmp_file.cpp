#include "imaging/bmp_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/portable/file_system.h"
#include "util/utf8_path.h"

namespace velmora {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;

// Everything beyond the pixel rows (headers, masks, a full palette) fits well
// within this; a file larger than its largest possible picture plus this is
// refused before it is read.
constexpr uint64_t kMaxNonPixelBytes = 64 * 1024;

uint16_t ReadU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (static_cast<unsigned>(p[1]) << 8));
}
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
int32_t ReadS32(const uint8_t* p) {
  return static_cast<int32_t>(ReadU32(p));
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// One colour channel of a BI_BITFIELDS pixel, described by its mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // False for a zero or non-contiguous mask, which no sane writer produces.
  bool Set(uint32_t m) {
    if (m == 0) return false;
    mask = m;
    shift = 0;
    while (((m >> shift) & 1u) == 0) ++shift;
    const uint32_t run = m >> shift;
    if ((run & (run + 1)) != 0) return false;
    bits = 0;
    while (bits < 32 && ((run >> bits) & 1u) != 0) ++bits;
    return true;
  }

  uint8_t Extract(uint32_t pixel) const {
    const uint32_t v = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<uint8_t>(v >> (bits - 8));
    const uint32_t max = (1u << bits) - 1;  // stretch a short channel to the full range
    return static_cast<uint8_t>((v * 255 + max / 2) / max);
  }
};

struct Header {
  uint32_t pixel_offset = 0;
  uint32_t info_size = 0;
  int width = 0;
  int height = 0;  // absolute value
  bool top_down = false;
  int bit_count = 0;
  uint32_t compression = 0;
  uint32_t colors_used = 0;
};

bool ParseHeader(const uint8_t* data, size_t size, Header* h) {
  if (size < kFileHeaderSize + kInfoHeaderSize) return false;
  if (data[0] != 'B' || data[1] != 'M') return false;
  h->pixel_offset = ReadU32(data + 10);
  h->info_size = ReadU32(data + 14);
  // The 40-byte header and its later, longer versions share the same first
  // 40 bytes; the 12-byte OS/2 header is not taken.
  if (h->info_size < kInfoHeaderSize || h->info_size > kMaxNonPixelBytes) return false;
  if (kFileHeaderSize + h->info_size > size) return false;
  const uint8_t* info = data + kFileHeaderSize;
  const int32_t width = ReadS32(info + 4);
  const int32_t height = ReadS32(info + 8);
  const uint16_t planes = ReadU16(info + 12);
  h->bit_count = ReadU16(info + 14);
  h->compression = ReadU32(info + 16);
  h->colors_used = ReadU32(info + 32);
  if (planes != 1) return false;
  if (width <= 0 || height == 0 || width > Image::kMaxSide) return false;
  // -height of the smallest int32 would overflow; the side limit refuses it.
  if (height < -Image::kMaxSide || height > Image::kMaxSide) return false;
  h->width = width;
  h->height = height < 0 ? -height : height;
  h->top_down = height < 0;
  if (static_cast<int64_t>(h->width) * h->height > Image::kMaxPixels) return false;
  switch (h->bit_count) {
    case 1:
    case 4:
    case 8:
    case 24:
      return h->compression == kBiRgb;
    case 32:
      return h->compression == kBiRgb || h->compression == kBiBitfields;
    default:
      return false;
  }
}

}  // namespace

Image DecodeBmp(const uint8_t* data, size_t size) {
  Header h;
  if (data == nullptr || !ParseHeader(data, size, &h)) return Image();
  const uint8_t* info = data + kFileHeaderSize;
  size_t after_info = kFileHeaderSize + h.info_size;

  Channel red, green, blue;
  if (h.compression == kBiBitfields) {
    // A 40-byte header is followed by the three masks; longer headers hold them.
    const uint8_t* masks = info + kInfoHeaderSize;
    if (h.info_size == kInfoHeaderSize) {
      if (after_info + 12 > size) return Image();
      after_info += 12;
    } else if (h.info_size < kInfoHeaderSize + 12) {
      return Image();
    }
    if (!red.Set(ReadU32(masks)) || !green.Set(ReadU32(masks + 4)) ||
        !blue.Set(ReadU32(masks + 8))) {
      return Image();
    }
  }

  ColorRef palette[256] = {};
  uint32_t palette_count = 0;
  if (h.bit_count <= 8) {
    const uint32_t max_colors = 1u << h.bit_count;
    palette_count = h.colors_used == 0 ? max_colors : h.colors_used;
    if (palette_count > max_colors) return Image();
    // Some writers leave "colours used" at 0 and still write a short palette;
    // the pixel offset then tells how many entries there are.
    if (h.colors_used == 0 && h.pixel_offset > after_info) {
      palette_count = std::min<uint64_t>(palette_count, (h.pixel_offset - after_info) / 4);
    }
    if (after_info + static_cast<uint64_t>(palette_count) * 4 > size) return Image();
    for (uint32_t i = 0; i < palette_count; ++i) {
      const uint8_t* q = data + after_info + i * 4;  // blue, green, red, reserved
      palette[i] = MakeColor(q[2], q[1], q[0]);
    }
  }

  const uint64_t row_bytes = ((static_cast<uint64_t>(h.width) * h.bit_count + 31) / 32) * 4;
  const uint64_t pixel_bytes = row_bytes * static_cast<uint64_t>(h.height);
  if (h.pixel_offset < kFileHeaderSize + kInfoHeaderSize) return Image();
  if (static_cast<uint64_t>(h.pixel_offset) + pixel_bytes > size) return Image();

  Image image(h.width, h.height);
  if (image.empty()) return Image();
  const uint8_t* rows = data + h.pixel_offset;
  for (int file_row = 0; file_row < h.height; ++file_row) {
    const uint8_t* src = rows + static_cast<size_t>(file_row) * row_bytes;
    const int y = h.top_down ? file_row : h.height - 1 - file_row;
    uint8_t* dst = image.Row(y);
    switch (h.bit_count) {
      case 24:
        std::memcpy(dst, src, static_cast<size_t>(h.width) * 3);
        break;
      case 32:
        for (int x = 0; x < h.width; ++x) {
          const uint8_t* s = src + x * 4;
          uint8_t* d = dst + x * 3;
          if (h.compression == kBiBitfields) {
            const uint32_t pixel = ReadU32(s);
            d[0] = blue.Extract(pixel);
            d[1] = green.Extract(pixel);
            d[2] = red.Extract(pixel);
          } else {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
          }
        }
        break;
      default: {  // 1, 4 or 8 bits: palette indices, leftmost pixel in the high bits
        const int per_byte = 8 / h.bit_count;
        const unsigned index_mask = (1u << h.bit_count) - 1;
        for (int x = 0; x < h.width; ++x) {
          const uint8_t byte = src[x / per_byte];
          const int shift = 8 - h.bit_count * (x % per_byte + 1);
          const unsigned index = (byte >> shift) & index_mask;
          // An index past the palette means the file is damaged, not black.
          if (index >= palette_count) return Image();
          const ColorRef c = palette[index];
          uint8_t* d = dst + x * 3;
          d[0] = BlueOf(c);
          d[1] = GreenOf(c);
          d[2] = RedOf(c);
        }
        break;
      }
    }
  }
  return image;
}

Image ReadBmpFile(const std::string& path) {
  const uint64_t max_size = static_cast<uint64_t>(Image::kMaxPixels) * 4 + kMaxNonPixelBytes;
  // Read as the settings file is: sharing the file's deletion, so that a
  // picture being read never keeps a tool from swapping in a new one.
  std::string bytes;
  if (portable::ReadRegularFile(path, static_cast<size_t>(max_size) + 1, &bytes) !=
          portable::ReadState::kRead ||
      bytes.size() > max_size) {
    return Image();
  }
  return DecodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::vector<uint8_t> EncodeBmp(const Image& image) {
  std::vector<uint8_t> out;
  if (image.empty()) return out;
  const uint32_t stride = static_cast<uint32_t>(image.stride());
  const uint32_t pixel_bytes = stride * static_cast<uint32_t>(image.height());
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  out.reserve(offset + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, offset + pixel_bytes);
  PutU32(out, 0);  // reserved
  PutU32(out, offset);
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(image.width()));
  PutU32(out, static_cast<uint32_t>(image.height()));  // positive: bottom-up
  PutU16(out, 1);                                      // planes
  PutU16(out, 24);
  PutU32(out, kBiRgb);
  PutU32(out, pixel_bytes);
  PutU32(out, 2835);  // 72 dots per inch, in dots per metre
  PutU32(out, 2835);
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // important colours
  // Image keeps the file's row layout, so the rows go out as they are; only
  // the padding is cleared so that equal pictures give equal files.
  const size_t row_used = static_cast<size_t>(image.width()) * 3;
  for (int i = 0; i < image.height(); ++i) {
    const uint8_t* row = image.bits() + static_cast<size_t>(i) * stride;
    out.insert(out.end(), row, row + row_used);
    out.insert(out.end(), stride - row_used, 0);
  }
  return out;
}

bool WriteBmpFile(const Image& image, const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeBmp(image);
  if (bytes.empty()) return false;
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace velmora
