#include "imaging/keyed_scaling.h"

#include <algorithm>

namespace velmora {

namespace {

// The source pixels one target pixel covers along one axis, with the length
// of each overlap. Lengths are counted in units of 1 / (target length) of a
// source pixel, so that they are whole numbers and sum to the source length.
struct Span {
  int first = 0;
  std::vector<int64_t> weights;
};

std::vector<Span> SpansFor(int source_length, int target_length) {
  std::vector<Span> spans(static_cast<size_t>(target_length));
  for (int t = 0; t < target_length; ++t) {
    // Target pixel t covers [t * source_length, (t + 1) * source_length) and
    // source pixel s covers [s * target_length, (s + 1) * target_length).
    const int64_t begin = int64_t{t} * source_length;
    const int64_t end = begin + source_length;
    Span& span = spans[static_cast<size_t>(t)];
    span.first = static_cast<int>(begin / target_length);
    for (int64_t s = span.first; s * target_length < end && s < source_length; ++s) {
      const int64_t lo = std::max(begin, s * target_length);
      const int64_t hi = std::min(end, (s + 1) * target_length);
      span.weights.push_back(hi - lo);
    }
  }
  return spans;
}

uint8_t RoundedShare(int64_t sum, int64_t weight) {
  return static_cast<uint8_t>((sum + weight / 2) / weight);
}

}  // namespace

KeyedPicture KeyPicture(const Image& source, ColorRef key) {
  KeyedPicture out;
  if (source.empty()) return out;
  out.pixels = source;
  out.opaque.resize(static_cast<size_t>(source.width()) * static_cast<size_t>(source.height()));
  size_t i = 0;
  for (int y = 0; y < source.height(); ++y) {
    for (int x = 0; x < source.width(); ++x) out.opaque[i++] = source.GetPixel(x, y) != key;
  }
  return out;
}

KeyedPicture ScaleKeyedPicture(const Image& source, Size size, ColorRef key) {
  if (source.empty() || size.width <= 0 || size.height <= 0) return KeyedPicture{};
  if (size.width == source.width() && size.height == source.height()) {
    return KeyPicture(source, key);
  }
  KeyedPicture out;
  out.pixels = Image(size.width, size.height, key);
  if (out.pixels.empty()) return KeyedPicture{};
  out.opaque.assign(static_cast<size_t>(size.width) * static_cast<size_t>(size.height), 0);

  const std::vector<Span> columns = SpansFor(source.width(), size.width);
  const std::vector<Span> rows = SpansFor(source.height(), size.height);
  // Every target pixel's rectangle has the same area in these units.
  const int64_t area = int64_t{source.width()} * source.height();
  for (int ty = 0; ty < size.height; ++ty) {
    const Span& row = rows[static_cast<size_t>(ty)];
    for (int tx = 0; tx < size.width; ++tx) {
      const Span& column = columns[static_cast<size_t>(tx)];
      int64_t weight = 0;
      int64_t red = 0, green = 0, blue = 0;
      for (size_t j = 0; j < row.weights.size(); ++j) {
        const int sy = row.first + static_cast<int>(j);
        for (size_t i = 0; i < column.weights.size(); ++i) {
          const ColorRef pixel = source.GetPixel(column.first + static_cast<int>(i), sy);
          if (pixel == key) continue;
          const int64_t w = row.weights[j] * column.weights[i];
          weight += w;
          red += w * RedOf(pixel);
          green += w * GreenOf(pixel);
          blue += w * BlueOf(pixel);
        }
      }
      // At least half of the rectangle shows something: the pixel does.
      if (weight == 0 || 2 * weight < area) continue;
      out.pixels.SetPixel(tx, ty,
                          MakeColor(RoundedShare(red, weight), RoundedShare(green, weight),
                                    RoundedShare(blue, weight)));
      out.opaque[static_cast<size_t>(ty) * static_cast<size_t>(size.width) +
                 static_cast<size_t>(tx)] = 1;
    }
  }
  return out;
}

}  // namespace velmora
