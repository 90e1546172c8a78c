// The corner search of one scan step: a sixth of a 1000 x 800 window (the
// top-left quarter, where the play board's corner lies) searched strictly,
// tolerance 25, for the five corner pictures in the readers' order until one
// is found. Three answers to the same question, in one run:
//   - the program's search (FindResourceBitmapInArea on the snapshot);
//   - the straightforward scan it replaced (bench/reference_search);
//   - OpenCV: matchTemplate with TM_SQDIFF on each colour channel narrows the
//     positions to those whose squared differences could all be within the
//     tolerance (a position whose every difference is at most t has a sum of
//     at most w * h * t * t in each channel), then the candidates are
//     checked in raster order with absdiff until one has every difference
//     within the tolerance. The sums only pick candidates, so the answer is
//     exact; the bound gets a small margin for the rounding of the sums.
// Process CPU time is measured, so OpenCV's own threads count.
#include <benchmark/benchmark.h>

#include <array>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "fixture_desktop.h"
#include "imaging/bitmap_ops.h"
#include "imaging/matching.h"
#include "reference_search.h"

namespace {

using velmora::Image;
using velmora::Point;
using velmora::Rect;

constexpr std::array<int, 5> kCorners = {186, 183, 180, 177, 157};
constexpr int kTolerance = 25;
// The first scan step of a 1000 x 800 window: (0, 0, W / 2, H / 2).
constexpr Rect kSixth{0, 0, 500, 400};

// The window as the snapshot holds it: the busy board below the browser's
// controls.
Image WindowPicture() {
  Image window(velmora::bench::kWindowRect.Width() + 1, velmora::bench::kWindowRect.Height() + 1,
               0xE6E1DE);
  const Image page = velmora::bench::FixtureScreenshot("practice-board-busy");
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      window.SetPixel(x + velmora::bench::kPageOffset.x, y + velmora::bench::kPageOffset.y,
                      page.GetPixel(x, y));
    }
  }
  return window;
}

struct Hit {
  bool found = false;
  Point point{-1, -1};
  int picture = 0;
};

Hit OurSearch() {
  Hit hit;
  velmora::g_colorTolerance = kTolerance;
  for (int id : kCorners) {
    if (velmora::FindResourceBitmapInArea(id, &hit.point, kSixth.left, kSixth.top, kSixth.right,
                                          kSixth.bottom)) {
      hit.found = true;
      hit.picture = id;
      break;
    }
  }
  velmora::g_colorTolerance = 0;
  return hit;
}

Hit ReferenceSearch(const Image& area, const std::vector<Image>& corners) {
  Hit hit;
  for (size_t i = 0; i < corners.size(); ++i) {
    if (velmora::reference::FindTemplate(area, corners[i], kTolerance, 0, &hit.point)) {
      hit.found = true;
      hit.picture = kCorners[i];
      break;
    }
  }
  return hit;
}

cv::Mat ToMat(const Image& image) {
  cv::Mat mat(image.height(), image.width(), CV_8UC3);
  for (int y = 0; y < image.height(); ++y) {
    std::copy_n(image.Row(y), static_cast<size_t>(image.width()) * 3, mat.ptr<uint8_t>(y));
  }
  return mat;
}

struct OpenCvTemplate {
  cv::Mat bgr;
  std::array<cv::Mat, 3> channels;
};

// The first position in raster order whose every difference is within the
// tolerance, or (-1, -1).
cv::Point FirstWithin(const std::array<cv::Mat, 3>& area_channels, const cv::Mat& area,
                      const OpenCvTemplate& templ) {
  const int w = templ.bgr.cols;
  const int h = templ.bgr.rows;
  const double bound = static_cast<double>(w) * h * kTolerance * kTolerance;
  const float limit = static_cast<float>(bound * (1 + 1e-5) + 1.0);
  std::array<cv::Mat, 3> sums;
  for (int c = 0; c < 3; ++c) {
    cv::matchTemplate(area_channels[c], templ.channels[c], sums[c], cv::TM_SQDIFF);
  }
  cv::Mat difference;
  for (int y = 0; y < sums[0].rows; ++y) {
    const float* s0 = sums[0].ptr<float>(y);
    const float* s1 = sums[1].ptr<float>(y);
    const float* s2 = sums[2].ptr<float>(y);
    for (int x = 0; x < sums[0].cols; ++x) {
      if (s0[x] > limit || s1[x] > limit || s2[x] > limit) continue;
      // The largest difference of any channel of any pixel.
      cv::absdiff(area(cv::Rect(x, y, w, h)), templ.bgr, difference);
      if (cv::norm(difference, cv::NORM_INF) <= kTolerance) return {x, y};
    }
  }
  return {-1, -1};
}

struct OpenCvQuestion {
  cv::Mat area;
  std::array<cv::Mat, 3> area_channels;
  std::vector<OpenCvTemplate> corners;
};

OpenCvQuestion MakeOpenCvQuestion(const Image& area, const std::vector<Image>& corners) {
  // One thread: on two cores OpenCV's workers cost more processor time
  // than they save here, and the comparison is of work, not of cores used.
  cv::setNumThreads(1);
  OpenCvQuestion q;
  q.area = ToMat(area);
  cv::split(q.area, q.area_channels.data());
  for (const Image& corner : corners) {
    OpenCvTemplate t;
    t.bgr = ToMat(corner);
    cv::split(t.bgr, t.channels.data());
    q.corners.push_back(std::move(t));
  }
  return q;
}

Hit OpenCvSearch(const OpenCvQuestion& q) {
  Hit hit;
  for (size_t i = 0; i < q.corners.size(); ++i) {
    const cv::Point p = FirstWithin(q.area_channels, q.area, q.corners[i]);
    if (p.x >= 0) {
      hit.found = true;
      hit.point = {p.x + q.corners[i].bgr.cols / 2, p.y + q.corners[i].bgr.rows / 2};
      hit.picture = kCorners[i];
      break;
    }
  }
  return hit;
}

struct Question {
  Image area;
  std::vector<Image> corners;
  Hit expected;
};

// The snapshot and the question, and the reference's answer, which every
// benchmark must give too.
const Question& TheQuestion() {
  static const Question q = [] {
    Question made;
    velmora::g_windowSnapshot = WindowPicture();
    velmora::CropBitmap(velmora::g_windowSnapshot, kSixth.left, kSixth.top, kSixth.right,
                        kSixth.bottom, &made.area);
    for (int id : kCorners) made.corners.push_back(velmora::LoadResourceBitmap(id));
    made.expected = ReferenceSearch(made.area, made.corners);
    return made;
  }();
  return q;
}

bool SameAnswer(benchmark::State& state, const Hit& hit) {
  const Hit& expected = TheQuestion().expected;
  if (hit.found == expected.found && hit.picture == expected.picture &&
      hit.point.x == expected.point.x && hit.point.y == expected.point.y) {
    return true;
  }
  state.SkipWithError("the answer differs from the straightforward search's");
  return false;
}

void BM_CornerSearch(benchmark::State& state) {
  const Question& q = TheQuestion();
  if (!q.expected.found) {
    state.SkipWithError("the corner is not in the searched sixth");
    return;
  }
  // Every scan step searches a new snapshot, while the search keeps what it
  // packed of the last rectangle for as long as the snapshot's pixels there
  // stay the same; so the top-left pixel changes (by one, far from the
  // corner) between the steps, with either value checked to give the same hit.
  const velmora::ColorRef first = velmora::g_windowSnapshot.GetPixel(0, 0);
  const velmora::ColorRef second = first ^ 1;
  velmora::g_windowSnapshot.SetPixel(0, 0, second);
  if (!SameAnswer(state, OurSearch())) return;
  velmora::g_windowSnapshot.SetPixel(0, 0, first);
  if (!SameAnswer(state, OurSearch())) return;
  bool flip = true;
  for (auto _ : state) {
    velmora::g_windowSnapshot.SetPixel(0, 0, flip ? second : first);
    flip = !flip;
    Hit hit = OurSearch();
    benchmark::DoNotOptimize(hit);
  }
  velmora::g_windowSnapshot.SetPixel(0, 0, first);
}
BENCHMARK(BM_CornerSearch)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_CornerSearchReference(benchmark::State& state) {
  const Question& q = TheQuestion();
  for (auto _ : state) {
    Hit hit = ReferenceSearch(q.area, q.corners);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_CornerSearchReference)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_CornerSearchOpenCv(benchmark::State& state) {
  const Question& q = TheQuestion();
  const OpenCvQuestion cv_question = MakeOpenCvQuestion(q.area, q.corners);
  if (!SameAnswer(state, OpenCvSearch(cv_question))) return;
  for (auto _ : state) {
    Hit hit = OpenCvSearch(cv_question);
    benchmark::DoNotOptimize(hit);
  }
}
BENCHMARK(BM_CornerSearchOpenCv)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// matchTemplate's sums alone, for all five corners: what any answer built on
// them costs at least.
void BM_CornerSearchOpenCvSumsOnly(benchmark::State& state) {
  const Question& q = TheQuestion();
  const OpenCvQuestion cv_question = MakeOpenCvQuestion(q.area, q.corners);
  cv::Mat sums;
  for (auto _ : state) {
    for (const OpenCvTemplate& t : cv_question.corners) {
      for (int c = 0; c < 3; ++c) {
        cv::matchTemplate(cv_question.area_channels[c], t.channels[c], sums, cv::TM_SQDIFF);
      }
    }
    benchmark::DoNotOptimize(sums.data);
  }
}
BENCHMARK(BM_CornerSearchOpenCvSumsOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
