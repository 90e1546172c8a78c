#include "painter/ico_file.h"

#include <cstdint>
#include <fstream>

namespace velmora::painter {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// One icon image: a BITMAPINFOHEADER of twice the height (colour and mask),
// the 32-bit colour rows bottom-up, then the mask rows padded to four bytes.
std::vector<uint8_t> IconImage(const Image& picture, ColorRef clear) {
  const int w = picture.width();
  const int h = picture.height();
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(w));
  Put32(out, static_cast<uint32_t>(h * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const ColorRef c = picture.GetPixel(x, y);
      const bool transparent = c == clear;
      out.push_back(transparent ? 0 : BlueOf(c));
      out.push_back(transparent ? 0 : GreenOf(c));
      out.push_back(transparent ? 0 : RedOf(c));
      out.push_back(transparent ? 0 : 255);
    }
  }
  const int mask_stride = ((w + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(static_cast<size_t>(mask_stride), 0);
    for (int x = 0; x < w; ++x) {
      if (picture.GetPixel(x, y) == clear) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

bool WriteIcoFile(const std::vector<Image>& pictures, const std::string& path, ColorRef clear) {
  if (pictures.empty()) return false;
  std::vector<std::vector<uint8_t>> images;
  for (const Image& picture : pictures) {
    if (picture.empty() || picture.width() > 256 || picture.height() > 256) return false;
    images.push_back(IconImage(picture, clear));
  }
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // 256 is written as 0.
    out.push_back(static_cast<uint8_t>(pictures[i].width() & 0xFF));
    out.push_back(static_cast<uint8_t>(pictures[i].height() & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace velmora::painter
