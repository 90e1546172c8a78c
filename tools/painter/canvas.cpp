#include "painter/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace velmora::painter {

void FillRect(Image& image, int x, int y, int w, int h, ColorRef color) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) image.SetPixel(i, j, color);
  }
}

void FrameRect(Image& image, int x, int y, int w, int h, ColorRef color, int thickness) {
  FillRect(image, x, y, w, thickness, color);
  FillRect(image, x, y + h - thickness, w, thickness, color);
  FillRect(image, x, y, thickness, h, color);
  FillRect(image, x + w - thickness, y, thickness, h, color);
}

void FillCutRect(Image& image, int x, int y, int w, int h, int cut, ColorRef color) {
  for (int j = 0; j < h; ++j) {
    const int from_edge = std::min(j, h - 1 - j);
    const int inset = std::max(0, cut - from_edge);
    FillRect(image, x + inset, y + j, w - 2 * inset, 1, color);
  }
}

void FillEllipse(Image& image, double cx, double cy, double rx, double ry, ColorRef color) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) image.SetPixel(x, y, color);
    }
  }
}

void FillRing(Image& image, double cx, double cy, double outer, double inner, ColorRef color) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= outer && d >= inner) image.SetPixel(x, y, color);
    }
  }
}

void FillPolygon(Image& image, const std::vector<std::pair<double, double>>& corners,
                 ColorRef color) {
  const size_t n = corners.size();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      bool inside = false;
      for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = corners[i];
        const auto [xj, yj] = corners[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
          inside = !inside;
        }
      }
      if (inside) image.SetPixel(x, y, color);
    }
  }
}

void DrawLine(Image& image, int x0, int y0, int x1, int y1, ColorRef color) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (true) {
    image.SetPixel(x0, y0, color);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void FillMask(Image& image, int x, int y, int w, int h, const ShapeMask& mask, ColorRef color) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (mask((i + 0.5) / w, (j + 0.5) / h)) image.SetPixel(x + i, y + j, color);
    }
  }
}

void Paste(Image& target, const Image& source, int x, int y) {
  for (int j = 0; j < source.height(); ++j) {
    for (int i = 0; i < source.width(); ++i) target.SetPixel(x + i, y + j, source.GetPixel(i, j));
  }
}

ColorRef Shade(ColorRef color, int delta) {
  auto move = [delta](int channel) {
    return static_cast<uint8_t>(std::clamp(channel + delta, 0, 255));
  };
  return MakeColor(move(RedOf(color)), move(GreenOf(color)), move(BlueOf(color)));
}

double Noise(int x, int y, int salt) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(salt) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFFu) / static_cast<double>(0x1000000);
}

}  // namespace velmora::painter
