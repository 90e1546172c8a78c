// The template searches of matching.h.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "imaging/bitmap_ops.h"
#include "imaging/fast_search.h"
#include "imaging/matching.h"
#include "imaging/packed_picture.h"

namespace velmora {

int g_colorTolerance = 0;

namespace {

// percent % of the template's pixels, computed in single precision and
// truncated towards zero, as the readers' thresholds were tuned with (10 % of
// 50 x 43 is 215; 15 % of 23 x 23 is 79). Out-of-range percentages are held
// to "every pixel may differ" and "nothing is accepted" instead of
// overflowing.
int64_t LooseAllowance(int percent, int w, int h) {
  const float allowance =
      static_cast<float>(percent) / 100.0f * static_cast<float>(w) * static_cast<float>(h);
  const int64_t pixels = static_cast<int64_t>(w) * h;
  if (allowance >= static_cast<float>(pixels)) return pixels;
  if (allowance <= -1.0f) return -1;
  return static_cast<int64_t>(allowance);
}

// The picture search before this one. The readers search a picture, paint
// over the hit and search the same picture again: a candidate that was
// rejected before, and none of whose pixels changed since, is rejected again.
// So a repeated search looks only at the candidates that cover a changed
// pixel and at those from the last hit on, and gives the same answer as a
// search of every candidate. The readers also try one tile after another on
// the same picture, which is then neither packed nor compared again.
struct PreviousSearch {
  bool valid = false;
  PackedPicture area;
  // The memory of the picture `area` was packed from (its rows, bottom row
  // first, with their padding), and its size.
  std::vector<uint8_t> area_bytes;
  int area_width = 0;
  int area_height = 0;
  uint64_t templ_serial = 0;  // PreparedSerial of the template
  // The SearchedPicture searched, or 0 for a picture that may change.
  uint64_t picture_serial = 0;
  int64_t allowance = 0;
  bool found = false;
  Point left_top;
};

// The smallest rectangle (inclusive) holding every pixel in which the picture
// differs from `bytes`, the memory of a picture of its size; false when no
// pixel differs.
bool ChangedBox(const Image& picture, const std::vector<uint8_t>& bytes, Rect* box) {
  const size_t row_bytes = static_cast<size_t>(picture.width()) * 3;
  bool changed = false;
  for (int y = 0; y < picture.height(); ++y) {
    const uint8_t* now = picture.Row(y);
    const uint8_t* before = bytes.data() + (now - picture.bits());
    if (std::memcmp(now, before, row_bytes) == 0) continue;
    // Eight bytes at a time to the first and the last byte that differ.
    const auto same_word = [now, before](size_t at) {
      uint64_t a = 0;
      uint64_t b = 0;
      std::memcpy(&a, now + at, 8);
      std::memcpy(&b, before + at, 8);
      return a == b;
    };
    size_t first = 0;
    while (first + 8 <= row_bytes && same_word(first)) first += 8;
    while (now[first] == before[first]) ++first;
    size_t last = row_bytes - 1;
    while (last >= 8 && same_word(last - 7)) last -= 8;
    while (now[last] == before[last]) --last;
    const int first_x = static_cast<int>(first / 3);
    const int last_x = static_cast<int>(last / 3);
    if (!changed) {
      *box = Rect{first_x, y, last_x, y};
      changed = true;
    } else {
      box->left = std::min(box->left, first_x);
      box->right = std::max(box->right, last_x);
      box->bottom = y;
    }
  }
  return changed;
}

// The first hit when only the pixels in `box` changed since `previous`, the
// same search, answered: the candidates that cover the box and come before
// the last hit, then every candidate from the last hit on.
bool SearchChanged(const PackedPicture& area, const PreparedTemplate& templ, int templ_width,
                   int templ_height, int64_t allowance, const PreviousSearch& previous,
                   const Rect& box, Point* hit) {
  const Rect touching{box.left - templ_width + 1, box.top - templ_height + 1, box.right,
                      box.bottom};
  const auto search = [&](const Rect& candidates) {
    if (candidates.left > candidates.right || candidates.top > candidates.bottom) return false;
    return FindPreparedInPacked(area, templ, allowance, hit, SearchKernel::kBest, &candidates);
  };
  if (!previous.found) return search(touching);
  const Point p = previous.left_top;
  const int last_left = area.width() - templ_width;
  const int last_top = area.height() - templ_height;
  const Rect above{touching.left, touching.top, touching.right, std::min(touching.bottom, p.y - 1)};
  if (search(above)) return true;
  if (touching.top <= p.y && p.y <= touching.bottom &&
      search(Rect{touching.left, p.y, std::min(touching.right, p.x - 1), p.y})) {
    return true;
  }
  if (search(Rect{p.x, p.y, last_left, p.y})) return true;
  return search(Rect{0, p.y + 1, last_left, last_top});
}

// `picture_serial` names a SearchedPicture (0: any other picture), whose
// pixels are those of its last search when the serial is the last one, except
// in `changed` (inclusive, on the picture, not empty) where given.
bool SearchPicture(const Image& area, const Image& templ, Point* found, int64_t allowance,
                   uint64_t picture_serial = 0, const Rect* changed = nullptr) {
  thread_local PreviousSearch previous;
  // Checked before packing, so that a search that cannot match costs nothing.
  if (area.empty() || templ.empty() || templ.width() > area.width() ||
      templ.height() > area.height()) {
    // What changed since the last search is told once; the next search of
    // this picture compares it instead.
    if (changed != nullptr && previous.picture_serial == picture_serial) {
      previous.picture_serial = 0;
    }
    return false;
  }
  const PreparedTemplate& prepared =
      PrepareTemplate(templ, g_colorTolerance, PackedPicture::StrideFor(area.width()));
  const uint64_t serial = PreparedSerial(prepared);
  const bool same_template =
      previous.valid && previous.templ_serial == serial && previous.allowance == allowance;
  const bool same_size = previous.valid && previous.area_width == area.width() &&
                         previous.area_height == area.height() &&
                         previous.area_bytes.size() == area.size_bytes();
  Point hit;
  bool is_hit = false;
  // What changed since the picture searched last: nothing, the box, or (a
  // picture of another size) everything.
  Rect box;
  bool unchanged = false;
  if (same_size && picture_serial != 0 && previous.picture_serial == picture_serial) {
    unchanged = changed == nullptr;
    if (changed != nullptr) box = *changed;
  } else if (same_size) {
    unchanged = std::memcmp(previous.area_bytes.data(), area.bits(), area.size_bytes()) == 0 ||
                !ChangedBox(area, previous.area_bytes, &box);
  }
  if (unchanged) {
    // The same picture (the readers try one tile after another on it): no
    // new packing, and the same question has the same answer.
    if (same_template) {
      is_hit = previous.found;
      hit = previous.left_top;
    } else {
      is_hit = FindPreparedInPacked(previous.area, prepared, allowance, &hit);
    }
  } else if (same_size) {
    // Only the pixels in the box are packed again, and the bounds of the
    // bands the change does not reach stay as they were.
    previous.area.RepackWhole(area, box);
    const uint8_t* from = area.Row(box.bottom);
    std::memcpy(previous.area_bytes.data() + (from - area.bits()), from,
                static_cast<size_t>(box.bottom - box.top + 1) * area.stride());
    is_hit = same_template ? SearchChanged(previous.area, prepared, templ.width(), templ.height(),
                                           allowance, previous, box, &hit)
                           : FindPreparedInPacked(previous.area, prepared, allowance, &hit);
  } else {
    previous.area.PackWhole(area);
    previous.area_bytes.assign(area.bits(), area.bits() + area.size_bytes());
    is_hit = FindPreparedInPacked(previous.area, prepared, allowance, &hit);
  }
  previous.valid = true;
  previous.area_width = area.width();
  previous.area_height = area.height();
  previous.templ_serial = serial;
  previous.picture_serial = picture_serial;
  previous.allowance = allowance;
  previous.found = is_hit;
  previous.left_top = hit;
  if (!is_hit) return false;
  if (found != nullptr) *found = Point{hit.x + templ.width() / 2, hit.y + templ.height() / 2};
  return true;
}

// The rectangle of the snapshot searched last. The readers try one tile
// after another in the same rectangle: while the snapshot's pixels there are
// what they were (compared row by row, which costs less than packing them),
// the packed rectangle and its band bounds are searched again as they are,
// and the same question has the same answer.
struct SnapshotSearch {
  bool valid = false;
  PackedPicture area;
  int left = 0;
  int top = 0;
  int snapshot_width = 0;
  int snapshot_height = 0;
  // The part of the rectangle on the snapshot, and its rows as they were.
  int64_t x0 = 0;
  int64_t x1 = 0;
  int64_t y0 = 0;
  int64_t y1 = 0;
  std::vector<uint8_t> rows;
  uint64_t templ_serial = 0;
  int64_t allowance = 0;
  bool found = false;
  Point left_top;
};

// The part of the rectangle that lies on the snapshot, its rows one after
// another: compared with `rows` (true when equal) or copied into them.
bool SameSnapshotRows(const SnapshotSearch& kept) {
  const size_t row_bytes = static_cast<size_t>(kept.x1 - kept.x0) * 3;
  const uint8_t* copy = kept.rows.data();
  for (int64_t y = kept.y0; y < kept.y1; ++y, copy += row_bytes) {
    const uint8_t* row = g_windowSnapshot.Row(static_cast<int>(y)) + kept.x0 * 3;
    if (std::memcmp(row, copy, row_bytes) != 0) return false;
  }
  return true;
}

void CopySnapshotRows(SnapshotSearch& kept) {
  const size_t row_bytes = static_cast<size_t>(kept.x1 - kept.x0) * 3;
  kept.rows.resize(row_bytes * static_cast<size_t>(kept.y1 - kept.y0));
  uint8_t* copy = kept.rows.data();
  for (int64_t y = kept.y0; y < kept.y1; ++y, copy += row_bytes) {
    std::memcpy(copy, g_windowSnapshot.Row(static_cast<int>(y)) + kept.x0 * 3, row_bytes);
  }
}

// Searches the inclusive rectangle of g_windowSnapshot, packed straight from
// the snapshot's rows (as CaptureArea would cut it, black beyond its edges),
// and moves the point into window coordinates.
bool SearchSnapshot(const Image& templ, Point* found, int l, int t, int r, int b,
                    int64_t allowance) {
  const int64_t width = static_cast<int64_t>(r) - l + 1;
  const int64_t height = static_cast<int64_t>(b) - t + 1;
  if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
    return false;
  }
  if (templ.empty() || templ.width() > width || templ.height() > height) return false;
  if (g_windowSnapshot.empty()) return false;
  thread_local SnapshotSearch kept;
  const Image& snapshot = g_windowSnapshot;
  const bool same_place = kept.valid && kept.left == l && kept.top == t &&
                          kept.area.width() == width && kept.area.height() == height &&
                          kept.snapshot_width == snapshot.width() &&
                          kept.snapshot_height == snapshot.height();
  const bool same_pixels = same_place && SameSnapshotRows(kept);
  if (!same_pixels) {
    kept.valid = false;
    if (!kept.area.Pack(snapshot, l, t, static_cast<int>(width), static_cast<int>(height))) {
      return false;
    }
    kept.left = l;
    kept.top = t;
    kept.snapshot_width = snapshot.width();
    kept.snapshot_height = snapshot.height();
    kept.x0 = std::clamp<int64_t>(l, 0, snapshot.width());
    kept.x1 = std::clamp<int64_t>(int64_t{l} + width, kept.x0, snapshot.width());
    kept.y0 = std::clamp<int64_t>(t, 0, snapshot.height());
    kept.y1 = std::clamp<int64_t>(int64_t{t} + height, kept.y0, snapshot.height());
    CopySnapshotRows(kept);
  }
  const PreparedTemplate& prepared = PrepareTemplate(templ, g_colorTolerance, kept.area.stride());
  const uint64_t serial = PreparedSerial(prepared);
  Point hit;
  bool is_hit = false;
  if (same_pixels && kept.templ_serial == serial && kept.allowance == allowance) {
    is_hit = kept.found;
    hit = kept.left_top;
  } else {
    is_hit = FindPreparedInPacked(kept.area, prepared, allowance, &hit);
  }
  kept.valid = true;
  kept.templ_serial = serial;
  kept.allowance = allowance;
  kept.found = is_hit;
  kept.left_top = hit;
  if (!is_hit) return false;
  if (found != nullptr)
    *found = Point{hit.x + templ.width() / 2 + l, hit.y + templ.height() / 2 + t};
  return true;
}

}  // namespace

bool FindBitmapInBitmap(const Image& area, const Image& templ, Point* found) {
  return SearchPicture(area, templ, found, 0);
}

bool FindBitmapInBitmapLoose(const Image& area, const Image& templ, Point* found, int percent) {
  return SearchPicture(area, templ, found, LooseAllowance(percent, templ.width(), templ.height()));
}

SearchedPicture::SearchedPicture(Image picture) : picture_(std::move(picture)) {
  static std::atomic<uint64_t> last_serial{0};
  serial_ = last_serial.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool SearchedPicture::FindLoose(const Image& templ, Point* found, int percent) const {
  const bool is_hit =
      SearchPicture(picture_, templ, found, LooseAllowance(percent, templ.width(), templ.height()),
                    serial_, blanked_ ? &*blanked_ : nullptr);
  blanked_.reset();
  return is_hit;
}

void SearchedPicture::Blank(int l, int t, int r, int b) {
  BlankBitmapArea(picture_, l, t, r, b);
  // The rectangle painted, on the picture.
  const Rect box{std::max(std::min(l, r), 0), std::max(std::min(t, b), 0),
                 std::min(std::max(l, r), picture_.width() - 1),
                 std::min(std::max(t, b), picture_.height() - 1)};
  if (box.left > box.right || box.top > box.bottom) return;
  blanked_ =
      blanked_ ? Rect{std::min(blanked_->left, box.left), std::min(blanked_->top, box.top),
                      std::max(blanked_->right, box.right), std::max(blanked_->bottom, box.bottom)}
               : box;
}

bool FindResourceBitmapInBitmapLoose(const Image& area, int resource_id, Point* found,
                                     int percent) {
  return FindBitmapInBitmapLoose(area, *SharedResourceBitmap(resource_id), found, percent);
}

bool FindBitmapInArea(const Image& templ, Point* found, int l, int t, int r, int b) {
  return SearchSnapshot(templ, found, l, t, r, b, 0);
}

bool FindBitmapInAreaLoose(const Image& templ, Point* found, int l, int t, int r, int b,
                           int percent) {
  return SearchSnapshot(templ, found, l, t, r, b,
                        LooseAllowance(percent, templ.width(), templ.height()));
}

bool FindResourceBitmapInArea(int resource_id, Point* found, int l, int t, int r, int b) {
  return FindBitmapInArea(*SharedResourceBitmap(resource_id), found, l, t, r, b);
}

bool FindResourceBitmapInAreaLoose(int resource_id, Point* found, int l, int t, int r, int b,
                                   int percent) {
  return FindBitmapInAreaLoose(*SharedResourceBitmap(resource_id), found, l, t, r, b, percent);
}

}  // namespace velmora
